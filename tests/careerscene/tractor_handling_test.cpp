// How the shipped tractors handle: each one, with the prefab and the tuning its play scene gives it,
// is driven alone on flat ground. Top speed, the distance it rolls when the throttle is let go and
// the distance it needs under full brake are measured and held against what the garage's bars
// promise and against what a player needs to place a tractor on a mark.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/scenes/scene_loader.h"
#include "platform/time.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenario/play_harness.h"

namespace furrow {
namespace {

using nlohmann::json;

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// The object named `name` anywhere below `node`.
std::optional<json> FindObject(const json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name) {
        return node;
    }
    for (const char* key : {"objects", "children"}) {
        if (node.is_object() && node.contains(key)) {
            for (const json& child : node[key]) {
                if (auto found = FindObject(child, name)) {
                    return found;
                }
            }
        }
    }
    return std::nullopt;
}

// The garage's numbers of one tractor model (the TractorInfo of the garage panel).
struct GarageBars {
    int speed = 0;
    int brakes = 0;
};

GarageBars GarageBarsOf(const std::filesystem::path& assets, int index) {
    const auto model =
        FindObject(ReadJson(assets / "prefabs/garagePanel.json"), "Tractor" + std::to_string(index));
    if (!model) {
        ADD_FAILURE() << "the garage has no Tractor" << index;
        return {};
    }
    for (const json& component : (*model)["components"]) {
        if (component["type"] == "TractorInfo") {
            return {component["fields"].value("speed", 0), component["fields"].value("brakes", 0)};
        }
    }
    ADD_FAILURE() << "garage Tractor" << index << " has no TractorInfo";
    return {};
}

// What one run of a tractor measured, metres and metres per second.
struct Handling {
    float topSpeed = 0;
    float coastDistance = 0;
    float brakeDistance = 0;
    // How far a 0.2 s tap of full throttle moves it from standing.
    float tapDistance = 0;
    // The tuning the scene gives it.
    float tunedTopSpeed = 0;
};

class TractorOnFlatGround {
public:
    // The tractor `name` of the play scene `scene`: its prefab with the scene's body and driving
    // tuning (the rest of what the scene adds wires it to the scene's HUD and effects).
    TractorOnFlatGround(const std::string& scene, const std::string& name) {
        const std::filesystem::path assets = harness_.Loader().AssetsFolder();
        auto tractor = FindObject(ReadJson(assets / "scenes" / (scene + ".json")), name);
        if (!tractor) {
            throw std::runtime_error(scene + " has no " + name);
        }
        tractor->erase("children");
        json tuning = json::array();
        for (const json& component : (*tractor)["components"]) {
            if (component["type"] == "Rigidbody" || component["type"] == "VehicleController") {
                tuning.push_back(component);
            }
        }
        (*tractor)["components"] = tuning;
        (*tractor)["active"] = true;
        (*tractor)["position"] = {0, 0, 0};
        tractor->erase("rotation");
        const json flat = {{"objects",
                            {{{"name", "Ground"}, {"components", {{{"type", "GroundCollider"}}}}},
                             {{"name", "Tractors"}, {"children", {*tractor}}}}}};
        harness_.StartFromText("FlatGround", flat.dump());
        object_ = &harness_.Get("Tractors/" + name);
        controller_ = object_->GetComponent<VehicleController>();
        controller_->readDeviceInput = false;
        Hold({}, 1.0);  // settle on the springs
    }

    Handling Measure() {
        Handling measured;
        measured.tunedTopSpeed = controller_->topSpeed;
        Hold({1, 0, 0}, 10.0);
        measured.topSpeed = controller_->ForwardSpeed();
        measured.coastDistance = DistanceToStand({});
        Hold({1, 0, 0}, 10.0);
        measured.brakeDistance = DistanceToStand({0, 1, 0});
        Hold({}, 1.0);
        const Vec3 before = object_->Position();
        Hold({1, 0, 0}, 0.2);
        Hold({}, 3.0);
        measured.tapDistance = glm::length(object_->Position() - before);
        return measured;
    }

private:
    void Hold(VehicleInput input, double seconds) {
        controller_->SetInput(input);
        harness_.TickSeconds(seconds);
    }
    // Metres covered from now until the tractor stands, with `input` held (a brake held at
    // standstill would reverse, so it is let go the moment the tractor stands).
    float DistanceToStand(VehicleInput input) {
        const Vec3 start = object_->Position();
        controller_->SetInput(input);
        for (int frame = 0; frame < 60 * 20 && std::abs(controller_->ForwardSpeed()) > 0.05f; ++frame) {
            harness_.Tick();
        }
        controller_->SetInput({});
        return glm::length(object_->Position() - start);
    }

    PlayHarness harness_;
    SceneObject* object_ = nullptr;
    VehicleController* controller_ = nullptr;
};

// Let go of the throttle at top speed and the tractor stands within this many metres.
constexpr float kFewMetres = 8.5f;
// A parking tractor stands within this when let go, so that the player can stop on the mark.
constexpr float kParkingCoast = 3.0f;

TEST(TractorHandlingTest, CareerTractorsKeepTheGaragesPromiseAndStopWithinAFewMetres) {
    PlayHarness paths;
    const std::filesystem::path assets = paths.Loader().AssetsFolder();
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE("Tractor" + std::to_string(index));
        const Handling run = TractorOnFlatGround("CareerMode", "Tractor" + std::to_string(index)).Measure();
        const GarageBars bars = GarageBarsOf(assets, index);
        // The speed bar reads km/h; the brakes bar tenths of m/s² of deceleration.
        const float promisedSpeed = static_cast<float>(bars.speed) / 3.6f;
        const float promisedDeceleration = static_cast<float>(bars.brakes) / 10.0f;
        const float promisedBrakeDistance = run.topSpeed * run.topSpeed / (2 * promisedDeceleration);
        std::printf(
            "Tractor%d top %.2f m/s (bar %.2f), coast %.2f m, brake %.2f m (bar %.2f m), tap %.2f m\n", index,
            run.topSpeed, promisedSpeed, run.coastDistance, run.brakeDistance, promisedBrakeDistance,
            run.tapDistance);
        EXPECT_NEAR(run.topSpeed, promisedSpeed, 0.4f);
        EXPECT_LT(run.coastDistance, kFewMetres);
        EXPECT_GT(run.coastDistance, run.brakeDistance) << "the brake stops it sooner than letting go";
        // One physics step of the brake coming on is allowed for.
        EXPECT_LT(run.brakeDistance, promisedBrakeDistance + run.topSpeed * 0.02f);
    }
}

TEST(TractorHandlingTest, ParkingTractorsAreSlowEnoughToBePlacedOnAMark) {
    for (int index = 0; index < 6; ++index) {
        SCOPED_TRACE("Tractor" + std::to_string(index));
        const Handling run = TractorOnFlatGround("ParkingMode", "Tractor" + std::to_string(index)).Measure();
        std::printf("parking Tractor%d top %.2f m/s, coast %.2f m, brake %.2f m, tap %.2f m\n", index,
                    run.topSpeed, run.coastDistance, run.brakeDistance, run.tapDistance);
        EXPECT_NEAR(run.topSpeed, run.tunedTopSpeed, 0.3f);
        EXPECT_LT(run.coastDistance, kParkingCoast);
        EXPECT_LT(run.tapDistance, 0.3f) << "a short tap of the throttle nudges it";
    }
}

}  // namespace
}  // namespace furrow
