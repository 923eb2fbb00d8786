// Vehicle entry, refuelling, the house purchase and viewpoints, the direction arrow and the
// follow camera.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "career/arrow_indicator.h"
#include "career/camera_follow.h"
#include "career/character_trigger.h"
#include "career_fixture.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {
namespace {

// Adds two shortcuts to the career scene: a level that has already begun with a chosen number of
// items, and a fuel system that rides on the work trigger. The tests swap the component on that
// trigger, or call the controller directly, and then compare objects, cash and stored values.
class EntryFuelHouseAndCamerasTest : public test::CareerFixture {
protected:
    GameManagerScript& StartWith(int level, int target) {
        GameManagerScript& manager = StartLevel(level, 0, [level, target](GameManagerScript& m) {
            // The list counts from 0, so level 13 is entry 12. A target of 1 cuts the three items
            // to one, so that a single piece of work finishes the level; a target above 3 would
            // append empty references.
            m.ALLLevels[level - 1]->GetComponent<LvlData>()->items.resize(static_cast<std::size_t>(target));
        });
        manager.StartGamePlayOK();
        return manager;
    }
    // The fuel system as the refuel level carries it: on the tractor (the work trigger stands in
    // for it), with the scene's fuel bar; it becomes the instance.
    FuelSystem& FuelOnTractor(bool withVehicle) {
        // Must be read before the new component is added: that one becomes the instance, and its
        // own bar is still empty.
        Slider& bar = *FuelSystem::instance->fuelBar;
        auto& fuel = workTrigger_->AddComponent<FuelSystem>();
        fuel.fuelBar = bar;
        fuel.refillSpeed = 10;
        if (withVehicle) {
            fuel.targetVehicle = Part("Tractor0").AddComponent<VehicleController>();
        }
        // PlayerTrigger sits on the same object and would meet the same boxes; switched off, it
        // leaves the fuel system as the one under test.
        workTrigger_->GetComponent<PlayerTrigger>()->SetEnabled(false);
        return fuel;
    }
};

TEST_F(EntryFuelHouseAndCamerasTest, EnteringTheVehicleSwapsTheEntryPointAndCompletesATargetOfOne) {
    GameManagerScript& manager = StartWith(1, 1);
    ASSERT_TRUE(IsOn("TPSController"));
    workTrigger_->AddComponent<CharacterTrigger>();
    workTrigger_->GetComponent<PlayerTrigger>()->SetEnabled(false);
    // A work object with another tag comes first, to show that touching just anything does not put
    // the farmer into the vehicle.
    SceneObject& other = WorkObject("Fence", "Wheat", Vec3(0, 0, -20));
    DriveThrough(other);
    EXPECT_TRUE(IsOn("TPSController"));
    SceneObject& entry = WorkObject("EnterVehical", "EnterVehical", Vec3(0, 0, -30));
    // The trigger stays inside, so the checks below see the effect of entering alone, with no
    // leaving frame in between.
    DriveThrough(entry, true);
    EXPECT_FALSE(entry.Child(0).ActiveSelf());
    EXPECT_TRUE(entry.Child(1).ActiveSelf());
    EXPECT_FALSE(IsOn("TPSController"));
    EXPECT_TRUE(IsOn("defaultCam"));
    EXPECT_FALSE(IsOn("tractorJoyStick"));
    EXPECT_TRUE(manager.isLevelCompleted);
    EXPECT_EQ(Cash(), 1000);
}

TEST_F(EntryFuelHouseAndCamerasTest, RefuellingFillsByTheStepAndCompletesOnceWhenFull) {
    GameManagerScript& manager = StartWith(13, 1);
    ASSERT_TRUE(IsOn("fuelBar"));
    FuelSystem& fuelHere = FuelOnTractor(true);
    EXPECT_EQ(FuelSystem::instance.Get(), &fuelHere);
    // Two units short of full: at 10 a second that takes 0.2 s, so the bar is still filling after
    // the short tick below and full well within the following second.
    fuelHere.fuelBar->SetValue(98);
    SceneObject& station = WorkObject("Station", "FUEL", Vec3(0, 0, -40));
    workTrigger_->SetPosition(station.Position());
    Frame();  // enter
    // Read after the entering frame, so fuel added during that frame does not count toward the
    // measured step.
    const float start = fuelHere.fuelBar->Value();
    engine_.Tick(0.02);
    // refillSpeed 10 over 0.02 s gives 0.2.
    EXPECT_NEAR(fuelHere.fuelBar->Value() - start, 0.2f, 1e-4);
    EXPECT_FALSE(manager.isLevelCompleted);
    TickSeconds(1);
    EXPECT_FLOAT_EQ(fuelHere.fuelBar->Value(), 100);
    EXPECT_TRUE(manager.isLevelCompleted);
    // Another second at the full bar would expose a repeated completion, as a second reward in the
    // cash or a second line in the log.
    TickSeconds(1);
    EXPECT_EQ(Cash(), 1000);
    EXPECT_EQ(engine_.GetLog().Count("Level is Completed"), 1);
}

TEST_F(EntryFuelHouseAndCamerasTest, WithoutAVehicleTheBarStandsStillAndOtherTagsDoNothing) {
    for (const char* tag : {"FUEL", "Water"}) {
        SCOPED_TRACE(tag);
        ClearLevel();
        GameManagerScript& manager = StartWith(13, 1);
        SceneObject& station = WorkObject(std::string("Station") + tag, tag, Vec3(0, 0, -40));
        // Each round lacks exactly one condition: "FUEL" has the right tag but no vehicle, "Water"
        // has the vehicle but the wrong tag.
        FuelSystem& fuelHere = FuelOnTractor(std::string(tag) == "Water");
        fuelHere.fuelBar->SetValue(50);
        workTrigger_->SetPosition(station.Position());
        TickSeconds(1);
        EXPECT_FLOAT_EQ(fuelHere.fuelBar->Value(), 50);
        EXPECT_FALSE(manager.isLevelCompleted);
        // Both rounds use the same spot, so this station has to go before the next one is placed.
        engine_.GetScene().Destroy(station);
    }
}

TEST_F(EntryFuelHouseAndCamerasTest, TheHouseSellsAtItsExactPriceOnlyOnce) {
    const struct {
        int cash;
        bool owned;
        bool bought;
        int cashAfter;
    } rows[] = {{5000, false, true, 1000}, {4999, false, false, 4999}, {8000, true, false, 8000}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cash);
        ClearLevel();
        // Cash and ownership are stored before the level starts, so the scene comes up with them.
        prefs_->SetInt(PrefsKeys::TotalEarning, row.cash);
        prefs_->SetInt(PrefsKeys::HOUSE(0), row.owned ? 1 : 0);
        GameManagerScript& manager = StartWith(20, 1);
        ASSERT_TRUE(IsOn("HouseBuyBtn"));
        manager.BuyHouse();
        EXPECT_EQ(Cash(), row.cashAfter);
        // The condition groups as (bought || owned) ? 1 : 0, so an owned house stays owned after
        // the refusal.
        EXPECT_EQ(Stored(PrefsKeys::HOUSE(0)), row.bought || row.owned ? 1 : 0);
        EXPECT_EQ(IsOn("insufficientPanel"), !row.bought);
        EXPECT_EQ(IsOn("HouseBuyBtn"), !row.bought);
        EXPECT_EQ(manager.isLevelCompleted, row.bought);
        if (row.bought) {
            EXPECT_EQ(Text("finalScoreText"), "0");
        }
    }
}

// Once the level is over (the clock ran out, or the house was just bought) the buy button takes
// nothing: the failure panel is still a few seconds away and the button is on screen.
TEST_F(EntryFuelHouseAndCamerasTest, AnEndedLevelSellsNoHouse) {
    for (const bool timedOut : {true, false}) {
        SCOPED_TRACE(timedOut ? "after the time-out" : "after the purchase");
        ClearLevel();
        // Far more than the price, so a refusal cannot come from a lack of money; that is also why
        // the insufficient-cash panel must stay hidden.
        prefs_->SetInt(PrefsKeys::TotalEarning, 40000);
        prefs_->SetInt(PrefsKeys::HOUSE(0), 0);
        GameManagerScript& manager = StartWith(20, 1);
        if (timedOut) {
            manager.TimeOver();
        } else {
            manager.BuyHouse();
            prefs_->SetInt(PrefsKeys::HOUSE(0), 0);  // even were the key lost, no second sale
        }
        // Taken after the level has ended, so the first purchase and its reward are already
        // included and only a second sale could change it.
        const int cash = Cash();
        manager.BuyHouse();
        EXPECT_EQ(Cash(), cash);
        EXPECT_EQ(Stored(PrefsKeys::HOUSE(0)), 0);
        EXPECT_FALSE(IsOn("insufficientPanel"));
        EXPECT_EQ(manager.isLevelCompleted, !timedOut);
    }
}

TEST_F(EntryFuelHouseAndCamerasTest, TheViewpointButtonsSwitchTheSecondCamera) {
    StartWith(20, 1);
    HouseCamMover& mover = *HouseCamMover::instance;
    // The second press checks the end of the row: with two viewpoints there is nowhere further to
    // go, and the cameras must stay as they are. The loop below does the same in the other
    // direction.
    for (int press = 0; press < 2; ++press) {
        mover.NextPoint();
        EXPECT_TRUE(IsOn("HouseCam0") && IsOn("HouseCam1"));
    }
    for (int press = 0; press < 2; ++press) {
        mover.PreviousPoint();
        EXPECT_TRUE(IsOn("HouseCam0"));
        EXPECT_FALSE(IsOn("HouseCam1"));
    }
}

TEST_F(EntryFuelHouseAndCamerasTest, TheFollowCameraClosesItsShareOfTheDistanceEachFrame) {
    const struct {
        float smoothSpeed;
        // The speed is used as a share limited to 0..1: 2 arrives at once, and -1 stands still
        // instead of backing away.
        float share;
    } rows[] = {{0.125f, 0.125f}, {2, 1}, {0, 0}, {-1, 0}};
    SceneObject& target = engine_.GetScene().CreateObject("Target");
    target.SetPosition(Vec3(10, 0, 0));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.smoothSpeed);
        SceneObject& camera = engine_.GetScene().CreateObject("Camera");
        auto& follow = camera.AddComponent<CameraFollow>();
        follow.target = target;
        follow.smoothSpeed = row.smoothSpeed;
        Frame();
        // The target at (10, 0, 0) plus an offset of (0, 2, -5). From the origin, a share of 0.125
        // puts the camera at (1.25, 0.25, -0.625) after one frame.
        const Vec3 goal = Vec3(10, 2, -5);
        EXPECT_EQ(follow.desiredPosition, goal);
        EXPECT_NEAR(glm::length(camera.Position() - goal * row.share), 0, 1e-4);
        // Measured from where the camera stands after its move, so the turn has to follow the
        // step.
        const Vec3 toTarget = glm::normalize(target.Position() - camera.Position());
        EXPECT_NEAR(glm::length(camera.Forward() - toTarget), 0, 1e-4);
        engine_.GetScene().Destroy(camera);
    }
}

TEST_F(EntryFuelHouseAndCamerasTest, TheArrowPointsAtItsTargetAndKeepsItsTurnWithoutOne) {
    SceneObject& arrow = engine_.GetScene().CreateObject("Arrow");
    auto& indicator = arrow.AddComponent<ArrowIndicator>();
    EXPECT_EQ(ArrowIndicator::instance.Get(), &indicator);
    Frame();
    const Quat unturned = arrow.Rotation();
    SceneObject& target = engine_.GetScene().CreateObject("Target");
    target.SetPosition(Vec3(5, 0, 5));
    indicator.target = target;
    Frame();
    // Equal x and z put the target 45 degrees to the side; the upright check after it rules out a
    // roll.
    EXPECT_NEAR(glm::length(arrow.Forward() - glm::normalize(Vec3(5, 0, 5))), 0, 1e-4);
    EXPECT_NEAR(arrow.Up().y, 1, 1e-4);
    indicator.target = nullptr;
    // Turned back by hand, so that any turn made without a target would show in the next frame.
    arrow.SetRotation(unturned);
    Frame();
    EXPECT_EQ(arrow.Rotation(), unturned);
}

TEST_F(EntryFuelHouseAndCamerasTest, TheArrowRidesAboveTheActiveVehicleAndStaysPutWithoutOne) {
    SceneObject& arrow = engine_.GetScene().CreateObject("Arrow");
    arrow.SetPosition(Vec3(0, 4.5f, -6));
    auto& indicator = arrow.AddComponent<ArrowIndicator>();
    SceneObject& parked = engine_.GetScene().CreateObject("Parked");
    parked.SetActive(false);
    SceneObject& driven = engine_.GetScene().CreateObject("Driven");
    driven.SetPosition(Vec3(40, 0, 30));
    SceneObject& field = engine_.GetScene().CreateObject("Field");
    indicator.target = field;
    // The inactive vehicle comes first, so taking the first entry blindly would put the arrow at
    // the wrong place.
    indicator.rideAbove = {parked, driven};
    Frame();
    // x and z come from the vehicle, while the arrow keeps its own height of 4.5.
    EXPECT_EQ(arrow.Position(), Vec3(40, 4.5f, 30));
    // It still points from where it rides: toward the field, down and back to the origin.
    EXPECT_NEAR(glm::length(arrow.Forward() - glm::normalize(Vec3(-40, -4.5f, -30))), 0, 1e-4);
    driven.SetPosition(Vec3(10, 0, 0));
    Frame();
    EXPECT_EQ(arrow.Position(), Vec3(10, 4.5f, 0));
    // With no active vehicle left, the arrow holds its last place and does not return to where it
    // began, at (0, 4.5, -6).
    driven.SetActive(false);
    Frame();
    EXPECT_EQ(arrow.Position(), Vec3(10, 4.5f, 0));
}

}  // namespace
}  // namespace furrow
