#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "monetization/round_trip_date_time.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/scene_object.h"
#include "platform/services/app.h"
#include "platform/time.h"
#include "platform/type_builder.h"
#include "platform/ui/ui_event.h"

namespace furrow {

// The base of a component that exists once and keeps a reward clock: the first copy to be created
// becomes `instance` (and, with `isSingleton`, survives scene loads); every later copy removes its
// whole object, so the window a reloaded scene brings again never shows. The clock starts from the
// device's local time, runs on with the unscaled frame time and is taken again from the device
// when the application comes back from a pause.
template <class T>
class DailyRewardsCore : public Component {
public:
    static inline Ref<T> instance;

    bool isSingleton = true;
    // Passed to onInitialize when isErrorConnect is set.
    std::string errorMessage;
    // The timer start reports an error instead of checking the rewards; nothing in the game sets it.
    bool isErrorConnect = false;
    // The reward clock: local time of the device.
    RoundTripDateTime now;
    int maxRetries = 3;
    // (error, message), once the timer has started.
    UiEvent<bool, std::string> onInitialize;
    // True once `now` was taken from the device.
    bool isInitialized = false;

    // Registers the core's fields for the concrete type; called first by T::Describe.
    static void DescribeCore(TypeBuilder<T>& type) {
        type.Field("isSingleton", &DailyRewardsCore::isSingleton);
        type.Field("errorMessage", &DailyRewardsCore::errorMessage);
        type.Field("isErrorConnect", &DailyRewardsCore::isErrorConnect);
        type.Field("maxRetries", &DailyRewardsCore::maxRetries);
    }

    // "HH:MM:SS" of the hours, minutes and seconds of `span` (whole days are not shown).
    static std::string CountdownText(DateTimeTicks span) {
        using namespace std::chrono;
        const auto hoursPart = duration_cast<hours>(span) % 24;
        const auto minutesPart = duration_cast<minutes>(span) % 60;
        const auto secondsPart = duration_cast<seconds>(span) % 60;
        return TwoDigits(hoursPart.count()) + ":" + TwoDigits(minutesPart.count()) + ":" +
               TwoDigits(secondsPart.count());
    }

protected:
    void OnCreate() override {
        if (isSingleton) {
            Object().KeepAcrossLoads();
        }
        if (instance && instance.Get() != this) {
            // Switched off first, so that the copy neither runs nor shows its window before the
            // deferred destroy removes it.
            Object().SetActive(false);
            Destroy(Object());
            return;
        }
        instance = static_cast<T&>(*this);
    }
    void OnAppPause(bool paused) override {
        if (!paused) {
            InitializeDate();
        }
    }

public:
    // Takes the reward clock from the device's local time.
    void InitializeDate() {
        now = RoundTripDateTime::From(GetEngine().template System<App>().Now());
        isInitialized = true;
    }
    // Moves the reward clock on by the frame's unscaled time; the window calls it once a frame.
    void TickTime() {
        if (isInitialized) {
            now = now + std::chrono::round<DateTimeTicks>(
                            std::chrono::duration<double>(GetTime().unscaledDeltaTime));
        }
    }

private:
    // Two digits at least, a sign before negative parts.
    static std::string TwoDigits(std::int64_t value) {
        char text[24];
        std::snprintf(text, sizeof text, "%s%02lld", value < 0 ? "-" : "",
                      static_cast<long long>(std::llabs(value)));
        return text;
    }
};

}  // namespace furrow
