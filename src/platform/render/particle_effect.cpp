/*
 * Moves, ages and emits particles by the frame's delta time. Play, called directly or by OnEnable,
 * resets the emission clock and throws a burst; OnFrame then advances the live particles, removes
 * the dead ones and emits what `rate` has built up. Stop ends emission and lets live particles run
 * out, while Clear, which OnDisable uses, removes them at once.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_object.h"
#include "platform/time.h"

namespace furrow {

namespace {
constexpr float kEarthGravity = 9.81f;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void ParticleEffect::Describe(TypeBuilder<ParticleEffect>& type) {
    type.Field("playOnAwake", &ParticleEffect::playOnAwake);
    type.Field("looping", &ParticleEffect::looping);
    type.Field("duration", &ParticleEffect::duration);
    type.Field("rate", &ParticleEffect::rate);
    type.Field("burst", &ParticleEffect::burst);
    type.Field("lifetime", &ParticleEffect::lifetime);
    type.Field("speed", &ParticleEffect::speed);
    type.Field("spread", &ParticleEffect::spread);
    type.Field("gravity", &ParticleEffect::gravity);
    type.Field("size", &ParticleEffect::size);
    type.Field("startColor", &ParticleEffect::startColor);
    type.Field("endColor", &ParticleEffect::endColor);
    type.Field("maxParticles", &ParticleEffect::maxParticles);
    type.Operation("Play", &ParticleEffect::Play);
    type.Operation("Stop", &ParticleEffect::Stop);
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleEffect::OnFrame() {
    const auto step = static_cast<float>(GetTime().deltaTime);
    if (step <= 0) {
        return;
    }
    const Vec3 pull{0, -kEarthGravity * gravity, 0};
    for (Particle& particle : particles_) {
        particle.age += step;
        particle.velocity += pull * step;
        particle.position += particle.velocity * step;
    }
    // Done before emission, so that dead particles free their room under maxParticles.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (!emitting_) {
        return;
    }
    emitTime_ += step;
    // Fractions of a particle carry over: at rate 10 and steps of 0.016 s the debt grows by 0.16 a
    // frame, so the seventh frame emits one and keeps 0.12.
    emitDebt_ += rate * step;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    if (emitTime_ >= duration) {
        if (looping && duration > 0) {
            // Keeps the overshoot so that loops do not drift: 1.01 s into a duration of 1 s goes
            // on at 0.01 s. A step spanning several durations still gives one burst.
            emitTime_ = std::fmod(emitTime_, duration);
            Emit(burst);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleEffect::OnDisable() { Clear(); }

void ParticleEffect::Play() {
    emitting_ = true;
    emitTime_ = 0;
    emitDebt_ = 0;
    Emit(burst);
}

void ParticleEffect::Stop() { emitting_ = false; }

void ParticleEffect::Clear() {
    emitting_ = false;
    particles_.clear();
}

Color ParticleEffect::ColorAt(const Particle& particle) const {
    // The lower bound keeps a lifetime of 0 from dividing by zero.
    const float t = std::clamp(particle.age / std::max(particle.lifetime, 1e-3f), 0.0f, 1.0f);
    return {startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
}

float ParticleEffect::SizeAt(const Particle& particle) const {
    const float t = std::clamp(particle.age / std::max(particle.lifetime, 1e-3f), 0.0f, 1.0f);
    // Shrinks slowly at first: 75 % of the size is left at half the lifetime.
    return size * (1 - t * t);
}

void ParticleEffect::Emit(int count) {
    // Particles beyond maxParticles are dropped, not queued for a later frame.
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    if (count <= 0) {
        return;
    }
    std::uniform_real_distribution<float> unit(0, 1);
    const Vec3 origin = Object().Position();
    const Quat rotation = Object().Rotation();
    const float opening = std::clamp(spread, 0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        const float azimuth = unit(random_) * kTwoPi;
        // Even steps in the cosine spread directions evenly over the cap of a sphere; spread 0.5
        // gives cosines from 0.5 to 1, up to 60 degrees off the axis.
        const float cosTilt = 1 - unit(random_) * opening;
        const float sinTilt = std::sqrt(std::max(0.0f, 1 - cosTilt * cosTilt));
        const Vec3 local{std::cos(azimuth) * sinTilt, cosTilt, std::sin(azimuth) * sinTilt};
        const float launch = speed * (0.6f + 0.4f * unit(random_));
        const float life = lifetime * (0.7f + 0.3f * unit(random_));
        particles_.push_back({origin, rotation * local * launch, 0, life});
    }
}

}  // namespace furrow
