#include "settings/setting_catalog.h"

#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/display_settings.h"
#include "platform/engine.h"
#include "platform/services/analytics_service.h"
#include "progress/prefs_keys.h"

namespace furrow {

namespace {

// The frame cap's "display": no key stored, the display's refresh rate.
constexpr std::int32_t kDisplayRate = -1;

float Percent(std::int32_t value) {
    return static_cast<float>(value) / 100.0f;
}

// Engines without a window or sound (tests of single rooms) may lack these; their settings then
// change nothing.
template <class Change>
void ChangeDisplay(Engine& engine, Change change) {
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

std::vector<SettingDefinition> MakeCatalog() {
    std::vector<SettingDefinition> all;
    all.push_back(Range(PrefsKeys::MusicVolume, 100, 0, 100, 10, [](Engine& engine, std::int32_t value) {
        SetGroupVolume(engine, AudioGroup::Music, value);
    }));
    all.push_back(Range(PrefsKeys::EffectsVolume, 100, 0, 100, 10, [](Engine& engine, std::int32_t value) {
        SetGroupVolume(engine, AudioGroup::Effects, value);
    }));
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
    // The stored cap keeps its meaning: 0 no cap, 10 .. 1000 frames per second, absent the display.
    SettingDefinition fpsCap = Range(PrefsKeys::FpsCap, kDisplayRate, kDisplayRate, 1000, 1, [](Engine& engine, std::int32_t value) {
        ChangeDisplay(engine, [&](DisplaySettings& display) { display.fpsCap = value == kDisplayRate ? std::nullopt : std::optional<int>(value); });
    });
    fpsCap.choices = {30, 60, kDisplayRate, 0};
    fpsCap.absentValue = kDisplayRate;
    fpsCap.accepts = [](std::int32_t value) { return value <= 0 || value >= 10; };
    all.push_back(std::move(fpsCap));
    all.push_back(Switch(PrefsKeys::Fullscreen, false,
                         [](Engine& engine, std::int32_t value) { ChangeDisplay(engine, [&](DisplaySettings& display) { display.fullscreen = value != 0; }); }));
    SettingDefinition analytics = Switch(PrefsKeys::AnalyticsEnabled, true, [](Engine& engine, std::int32_t value) {
        if (auto* service = engine.FindSystem<AnalyticsService>()) {
            service->SetEnabled(value != 0);
        }
    });
    analytics.resettable = false;
    all.push_back(std::move(analytics));
    // The controls page's settings follow here.
    return all;
}

}  // namespace

std::span<const SettingDefinition> SettingCatalog::All() {
    static const std::vector<SettingDefinition> catalog = MakeCatalog();
    return catalog;
}

const SettingDefinition* SettingCatalog::Find(std::string_view key) {
    for (const SettingDefinition& definition : All()) {
        if (definition.key == key) {
            return &definition;
        }
    }
    return nullptr;
}

}  // namespace furrow
