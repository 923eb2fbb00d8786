#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/tween/tween.h"
#include "platform/type_builder.h"

namespace furrow {

// The hold-to-park countdown, on the object of the tractor's parking image (or below it), so that
// showing the image starts a hold: the image fills over 3 seconds of real time and, if the tractor
// is still in the spot then, the level is completed. Real time, so the hold runs on at full speed
// while the game is paused or slowed. Leaving the spot kills the tweens (PlayerParkingTrigger).
class ParkingFiller : public Component {
    // Counts 3 toward 1 during a hold; nothing reads it.
    int countdown = 3;
    int secondsTicked_ = 0;

public:
    static constexpr double kHoldSeconds = 3.0;

    static inline Ref<ParkingFiller> instance;

    // The running hold's countdown tween, so that leaving the spot can kill it.
    Tween t;

    static void Describe(TypeBuilder<ParkingFiller>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    // A tick as the hold starts and at each of its whole seconds, the last one as it completes.
    void TickWholeSeconds(float fill);
    void PlayTick();
    // Shared by every hold; it keeps no state of its own.
    static void HoldComplete();
};

}  // namespace furrow
