/*
 * Defines the numeric settings as data: key, default, range, step, and a function that puts a
 * value into effect. The catalog is built once, on the first call of All, and Find searches that
 * same list. Values are whole numbers, so shares are kept as percent or thousandths and turned
 * back into floats by the apply functions. GameSettings walks the list in order at start and on a
 * reset, so the order here is also the order in which settings take effect.
 */
#include "settings/setting_catalog.h"

#include <cmath>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/display_settings.h"
#include "platform/engine.h"
#include "platform/services/analytics_service.h"
#include "platform/vehicle/steering_tuning.h"
#include "progress/prefs_keys.h"

namespace furrow {

namespace {

// The frame cap's "display": no key stored, the display's refresh rate.
constexpr std::int32_t kDisplayRate = -1;
// The 3D detail's "auto": no key stored, what suits the renderer.
constexpr std::int32_t kRendererChoice = -1;

float Percent(std::int32_t value) {
    return static_cast<float>(value) / 100.0f;
}

// Engines without a window or sound (tests of single rooms) may lack these; their settings then
// change nothing.
template <class Change>
void ChangeDisplay(Engine& engine, Change change) {
    // The change runs at once or not at all, which is why callers may pass lambdas that capture
    // their value by reference.
    if (auto* display = engine.FindSystem<DisplaySettings>()) {
        change(*display);
    }
}

void SetGroupVolume(Engine& engine, AudioGroup group, std::int32_t percent) {
    if (auto* mixer = engine.FindSystem<AudioMixer>()) {
        mixer->SetGroupVolume(group, Percent(percent));
    }
}

using Apply = void (*)(Engine&, std::int32_t);

// A value from `least` to `most` in steps of `step`.
SettingDefinition Range(std::string_view key, std::int32_t defaultValue, std::int32_t least, std::int32_t most,
                        std::int32_t step, Apply apply) {
    // Fields not set here keep the defaults of SettingDefinition. Entries that need choices, an
    // absent value or an extra check set them on the returned copy before adding it to the
    // catalog.
    SettingDefinition definition;
    definition.key = key;
    definition.defaultValue = defaultValue;
    definition.minValue = least;
    definition.maxValue = most;
    definition.step = step;
    definition.apply = apply;
    return definition;
}

// 0 off, 1 on.
SettingDefinition Switch(std::string_view key, bool on, Apply apply) {
    return Range(key, on ? 1 : 0, 0, 1, 1, apply);
}

// Percent and thousandths as the store keeps them, of the tuning's shares.
std::int32_t PercentOf(float share) {
    // Rounds instead of cutting off, so float error cannot lose a unit: a share of 0.125 gives
    // 12.5 and is kept as 13, where a plain cast would give 12.
    return static_cast<std::int32_t>(std::lround(share * 100));
}

std::int32_t ThousandthsOf(float share) {
    return static_cast<std::int32_t>(std::lround(share * 1000));
}

// The response is a template argument, not a captured value, so each scheme gets a plain function
// that fits the Apply pointer; a capturing lambda would not convert to it.
template <SteeringResponse SteeringTuning::*response>
void SetSensitivity(Engine& engine, std::int32_t percent) {
    (engine.System<SteeringTuning>().*response).sensitivity = Percent(percent);
}

template <SteeringResponse SteeringTuning::*response>
void SetDeadZone(Engine& engine, std::int32_t percent) {
    (engine.System<SteeringTuning>().*response).deadZone = Percent(percent);
}

// A scheme's sensitivity (percent, in steps of 10) and dead zone (percent, in steps of 5).
template <SteeringResponse SteeringTuning::*response>
void AddSteering(std::vector<SettingDefinition>& all, std::string_view sensitivityKey,
                 std::string_view deadZoneKey, SteeringResponse defaults) {
    // Default and limits are taken from the tuning's own constants, so changing those moves the
    // setting's range as well. Each is rounded to a whole percent on the way.
    all.push_back(Range(sensitivityKey, PercentOf(defaults.sensitivity),
                        PercentOf(SteeringResponse::kMinSensitivity),
                        PercentOf(SteeringResponse::kMaxSensitivity), 10, SetSensitivity<response>));
    all.push_back(Range(deadZoneKey, PercentOf(defaults.deadZone), 0,
                        PercentOf(SteeringResponse::kMaxDeadZone), 5, SetDeadZone<response>));
}

std::vector<SettingDefinition> MakeCatalog() {
    std::vector<SettingDefinition> all;
    // The lambdas passed as apply must capture nothing, since Apply is a plain function pointer.
    // The inner ones given to ChangeDisplay are free to capture.
    all.push_back(Range(PrefsKeys::MusicVolume, 100, 0, 100, 10, [](Engine& engine, std::int32_t value) {
        SetGroupVolume(engine, AudioGroup::Music, value);
    }));
    all.push_back(Range(PrefsKeys::EffectsVolume, 100, 0, 100, 10, [](Engine& engine, std::int32_t value) {
        SetGroupVolume(engine, AudioGroup::Effects, value);
    }));
    // Percent of normal size: 80 is applied as 0.8 and 150 as 1.5.
    all.push_back(Range(PrefsKeys::UiScale, 100, 80, 150, 10,
                        [](Engine& engine, std::int32_t value) { ChangeDisplay(engine, [&](DisplaySettings& display) { display.uiScale = Percent(value); }); }));
    all.push_back(Switch(PrefsKeys::HighContrast, false,
                         [](Engine& engine, std::int32_t value) { ChangeDisplay(engine, [&](DisplaySettings& display) { display.highContrast = value != 0; }); }));
    all.push_back(Range(PrefsKeys::CameraDistance, 100, 60, 160, 10, [](Engine& engine, std::int32_t value) {
        ChangeDisplay(engine, [&](DisplaySettings& display) { display.cameraDistanceScale = Percent(value); });
    }));
    all.push_back(Range(PrefsKeys::CameraHeight, 100, 60, 160, 10, [](Engine& engine, std::int32_t value) {
        ChangeDisplay(engine, [&](DisplaySettings& display) { display.cameraHeightScale = Percent(value); });
    }));
    all.push_back(Switch(PrefsKeys::ParkingTopView, false,
                         [](Engine& engine, std::int32_t value) { ChangeDisplay(engine, [&](DisplaySettings& display) { display.topView = value != 0; }); }));
    // Read by each level as it starts (GhostMode).
    SettingDefinition ghost = Range(PrefsKeys::Ghost, 1, 0, 2, 1, nullptr);
    // With a null apply, GameSettings only stores and remembers the value; nothing in the engine
    // changes when it is set.
    ghost.choices = {0, 1, 2};
    all.push_back(std::move(ghost));
    // The stored cap keeps its meaning: 0 no cap, 10 .. 1000 frames per second, absent the display.
    SettingDefinition fpsCap = Range(PrefsKeys::FpsCap, kDisplayRate, kDisplayRate, 1000, 1, [](Engine& engine, std::int32_t value) {
        ChangeDisplay(engine, [&](DisplaySettings& display) { display.fpsCap = value == kDisplayRate ? std::nullopt : std::optional<int>(value); });
    });
    // The choices are fewer than the values the check below lets through: 144 passes it although
    // it is not listed here.
    fpsCap.choices = {30, 60, kDisplayRate, 0};
    // Default and absent value are both -1, so choosing the display's rate, or resetting, deletes
    // the key instead of writing -1.
    fpsCap.absentValue = kDisplayRate;
    // Cuts 1 to 9 out of the range: 5 fails, while 10, 0 (no cap) and -1 (the display) pass. The
    // apply function hands 0 on as a real value and turns only -1 into an empty optional.
    fpsCap.accepts = [](std::int32_t value) { return value <= 0 || value >= 10; };
    all.push_back(std::move(fpsCap));
    // The stored scale keeps the command line's range: 25 .. 100 percent, absent for "auto".
    SettingDefinition renderScale =
        Range(PrefsKeys::RenderScale, kRendererChoice, kRendererChoice, 100, 1, [](Engine& engine, std::int32_t value) {
            ChangeDisplay(engine, [&](DisplaySettings& display) {
                display.renderScalePercent = value == kRendererChoice ? std::nullopt : std::optional<int>(value);
            });
        });
    renderScale.choices = {50, 67, 75, 100, kRendererChoice};
    renderScale.absentValue = kRendererChoice;
    // Cuts out 0 to 24. Unlike the frame cap, 0 has no meaning here and fails, while -1 passes and
    // becomes an empty optional.
    renderScale.accepts = [](std::int32_t value) { return value < 0 || value >= 25; };
    all.push_back(std::move(renderScale));
    all.push_back(Switch(PrefsKeys::Fullscreen, false,
                         [](Engine& engine, std::int32_t value) { ChangeDisplay(engine, [&](DisplaySettings& display) { display.fullscreen = value != 0; }); }));
    SettingDefinition analytics = Switch(PrefsKeys::AnalyticsEnabled, true, [](Engine& engine, std::int32_t value) {
        if (auto* service = engine.FindSystem<AnalyticsService>()) {
            service->SetEnabled(value != 0);
        }
    });
    // ResetToDefaults skips this entry, so a player who turned analytics off does not have it
    // turned on again by a reset.
    analytics.resettable = false;
    all.push_back(std::move(analytics));
    // The controls page: the response of the joystick, the wheel and tilt, the tilt's centre
    // (set by the page's re-centre button) and the inversion.
    AddSteering<&SteeringTuning::joystick>(all, PrefsKeys::SteerSensitivityJoystick,
                                           PrefsKeys::SteerDeadZoneJoystick,
                                           SteeringTuning::kJoystickDefault);
    AddSteering<&SteeringTuning::wheel>(all, PrefsKeys::SteerSensitivityWheel, PrefsKeys::SteerDeadZoneWheel,
                                        SteeringTuning::kWheelDefault);
    AddSteering<&SteeringTuning::tilt>(all, PrefsKeys::SteerSensitivityTilt, PrefsKeys::SteerDeadZoneTilt,
                                       SteeringTuning::kTiltDefault);
    // The range is symmetric around 0, with the tuning's limit on either side. Thousandths keep a
    // finer centre than percent would: a tilt of 0.125 is stored as 125 and applied as 0.125
    // again.
    all.push_back(Range(PrefsKeys::TiltCentre, 0, -ThousandthsOf(SteeringTuning::kMaxTiltCentre),
                        ThousandthsOf(SteeringTuning::kMaxTiltCentre), 1,
                        [](Engine& engine, std::int32_t value) {
                            engine.System<SteeringTuning>().tiltCentre = static_cast<float>(value) / 1000.0f;
                        }));
    all.push_back(Switch(PrefsKeys::InvertSteer, false, [](Engine& engine, std::int32_t value) {
        engine.System<SteeringTuning>().invertSteer = value != 0;
    }));
    return all;
}

}  // namespace

std::span<const SettingDefinition> SettingCatalog::All() {
    // Built on first use and not changed afterwards, so the span and the pointers that Find
    // returns stay valid while the program runs.
    static const std::vector<SettingDefinition> catalog = MakeCatalog();
    return catalog;
}

const SettingDefinition* SettingCatalog::Find(std::string_view key) {
    // A linear search that stops at the first match, so a key added twice would leave the later
    // entry out of reach of Set, though the start-up loop would still apply it.
    for (const SettingDefinition& definition : All()) {
        if (definition.key == key) {
            return &definition;
        }
    }
    // An unknown key gives null, which GameSettings::Set checks before using the result.
    return nullptr;
}

}  // namespace furrow
