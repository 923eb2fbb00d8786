/*
 * Builds a row of five crops and a tractor carrying just a DemoHarvester, then ticks the engine
 * 480 times by 1/60 s, eight simulated seconds, with the log going to standard output.
 */
#include "desktop/headless_demo.h"

#include <cstdio>

#include "desktop/demo/demo_harvester.h"
#include "platform/engine.h"
#include "platform/manual_clock.h"

namespace furrow {

int RunHeadlessDemo() {
    Engine engine;
    engine.GetLog().SetSink([](LogLevel, std::string_view text) {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
    });

    auto field = std::make_unique<SceneObject>("WheatRow");
    for (int i = 0; i < 5; ++i) {
        SceneObject& crop = field->CreateChild("Wheat" + std::to_string(i + 1));
        crop.SetTag("Wheat");
        crop.SetLocalPosition(Vec3(0, 0, -3.0f * static_cast<float>(i + 1)));
    }
    SceneObject& row = engine.GetScene().Adopt(std::move(field));
    SceneObject& tractor = engine.GetScene().CreateObject("Tractor0");
    // Without a VehicleController the harvester's physics step returns early.
    tractor.AddComponent<DemoHarvester>().row = row;

    ManualClock clock;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        clock.Advance(1.0 / 60.0);
        engine.TickFrom(clock);
    }
    std::printf("headless demo: %lld frames, %.2f s of game time\n",
                static_cast<long long>(engine.GetTime().frameCount), engine.GetTime().time);
    return 0;
}

}  // namespace furrow
