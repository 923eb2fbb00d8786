#pragma once

#include <random>
#include <vector>

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

// One live particle, in world space.
struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    // Seconds of scaled time since it was emitted, and how long it lives.
    float age = 0;
    float lifetime = 1;
};

// Small cubes thrown out from the object: a burst when played, then `rate` per second while the
// effect runs. Simulated on scaled time (a paused game freezes them); the backend draws them.
// Switching the object on plays the effect when `playOnAwake` is set, switching it off clears it.
class ParticleEffect : public Component {
public:
    bool playOnAwake = true;
    // Emits again after each `duration` for as long as it plays.
    bool looping = false;
    // Seconds of emission after Play.
    float duration = 1;
    // Particles per second while emitting (0: the burst only).
    float rate = 0;
    // Particles emitted at once by Play.
    int burst = 16;
    // Seconds a particle lives.
    float lifetime = 1;
    // Launch speed in metres per second, along the object's up axis opened by `spread`.
    float speed = 3;
    // 0: straight along up; 1: anywhere in the upper half.
    float spread = 0.5f;
    // Multiplies the earth's 9.81 m/s² pull.
    float gravity = 1;
    // Edge length of a particle in metres at emission; it shrinks to nothing at the end of its life.
    float size = 0.15f;
    Color startColor{1, 0.85f, 0.2f, 1};
    Color endColor{1, 1, 1, 1};
    int maxParticles = 400;

    static void Describe(TypeBuilder<ParticleEffect>& type);

    void Play();
    void Stop();
    void Clear();
    // Emitting, or particles still in the air.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Colour and edge length of a particle at its age.
    Color ColorAt(const Particle& particle) const;
    float SizeAt(const Particle& particle) const;

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitTime_ = 0;
    float emitDebt_ = 0;
    std::minstd_rand random_{20261222};
};

}  // namespace furrow
