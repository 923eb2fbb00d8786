// The action map: what keys and controller controls ask for, how a binding is refused, and the
// player's steering response of the touch and tilt schemes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/action_map.h"
#include "platform/input/input_names.h"
#include "platform/input/input_state.h"
#include "platform/vehicle/steering_response.h"
#include "platform/vehicle/steering_tuning.h"

namespace furrow {
namespace {

using Refusal = ActionMap::Refusal;

// Covers the way from a raw key or control to a steer value. An ActionMap starts with the default
// bindings and turns down a change with a reason and, where there is one, the action that holds
// the key. InputState reads its raw keys through such a map, so a rebinding changes at once what
// Value, Held and Pressed report while the same key stays down. Pressed also depends on
// EndOfFrame, which ends the frame a press belongs to. The steering tests check plain arithmetic
// on values and need no input state.
TEST(ActionMapTest, ABindingIsRefusedWhenTheKeyIsReservedOrAsksForSomethingAlready) {
    struct Case {
        const char* name;
        InputAction action;
        int slot;
        Key key;
        Refusal refusal;
        // Count means that no action is named: the binding went through, or the key is reserved
        // and so belongs to no action.
        InputAction holder;
    };
    const Case cases[] = {
        {"a free key", InputAction::Drive, 0, Key::T, Refusal::None, InputAction::Count},
        {"the key the slot has", InputAction::Drive, 0, Key::W, Refusal::None, InputAction::Count},
        {"brake's key", InputAction::Drive, 0, Key::S, Refusal::TakenByOther, InputAction::Brake},
        {"brake's second key", InputAction::Camera, 1, Key::Down, Refusal::TakenByOther, InputAction::Brake},
        {"the other slot's key", InputAction::Drive, 0, Key::Up, Refusal::TakenBySelf, InputAction::Drive},
        {"Enter, kept for the menus", InputAction::Pause, 1, Key::Enter, Refusal::Reserved,
         InputAction::Count},
        {"Q, kept for tilting", InputAction::SteerLeft, 0, Key::Q, Refusal::Reserved, InputAction::Count},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh map for each row keeps an accepted binding, such as T on Drive, from changing
        // the defaults that later rows rely on.
        ActionMap map;
        const ActionMap::BindResult result = map.BindKey(c.action, c.slot, c.key);
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(result.holder, c.holder);
        // The result converts to true when the binding was accepted. After a refusal the slot must
        // still hold its default: S asked for Drive's slot 0 leaves W there.
        EXPECT_EQ(map.KeyOf(c.action, c.slot),
                  result ? std::optional<Key>(c.key) : ActionMap::DefaultKey(c.action, c.slot))
            << "a refused binding changes nothing";
        if (c.refusal == Refusal::TakenByOther) {
            EXPECT_EQ(map.ActionOf(c.key), c.holder) << "the holder keeps its key";
        }
    }
}

TEST(ActionMapTest, ControllerControlsFollowTheSameRulesAndResetRestoresEveryDefault) {
    ActionMap map;
    EXPECT_EQ(map.BindPad(InputAction::Camera, PadControl::LeftTrigger).holder, InputAction::Brake);
    EXPECT_EQ(map.BindPad(InputAction::Camera, PadControl::A).refusal, Refusal::Reserved);
    EXPECT_EQ(map.PadOf(InputAction::Camera), PadControl::Y);
    // Pad, first key and second key are all moved off their defaults here, as the reset loop below
    // would prove nothing on an unchanged map.
    EXPECT_TRUE(map.BindPad(InputAction::Drive, PadControl::X));
    EXPECT_TRUE(map.BindKey(InputAction::Drive, 0, Key::T));
    map.ClearKey(InputAction::Drive, 1);
    EXPECT_FALSE(map.ActionOf(Key::Up)) << "a cleared slot frees its key";
    // This would be refused as taken if Drive still held Up, so it also proves that clearing the
    // slot released the key.
    EXPECT_TRUE(map.BindKey(InputAction::Camera, 1, Key::Up));

    // Camera holds Up at this point, a default of Drive, so the reset has to take it from one
    // action as well as give it back to the other.
    map.ResetToDefaults();
    for (int i = 0; i < static_cast<int>(InputAction::Count); ++i) {
        const auto action = static_cast<InputAction>(i);
        SCOPED_TRACE(std::string(InputNames::Name(action)));
        EXPECT_EQ(map.PadOf(action), ActionMap::DefaultPad(action));
        for (int slot = 0; slot < ActionMap::kKeySlots; ++slot) {
            EXPECT_EQ(map.KeyOf(action, slot), ActionMap::DefaultKey(action, slot));
        }
    }
}

TEST(InputNamesTest, EveryKeyAndControlHasADistinctNameThatReadsBack) {
    // The cast relies on the keys being numbered from 0 without gaps, with Count last. Two keys
    // sharing a name would fail here too, since the name can read back as just one of them.
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(InputNames::KeyNamed(InputNames::Name(key)), key) << InputNames::Name(key);
    }
    for (int i = 0; i < static_cast<int>(PadControl::Count); ++i) {
        const auto control = static_cast<PadControl>(i);
        EXPECT_EQ(InputNames::PadControlNamed(InputNames::Name(control)), control)
            << InputNames::Name(control);
    }
    EXPECT_FALSE(InputNames::KeyNamed("w")) << "names match letter case";
    EXPECT_FALSE(InputNames::KeyNamed(""));
}

TEST(InputStateActionsTest, ActionsAreReadThroughTheBindingsWithTheControllersAnalogTravel) {
    InputState input;
    input.SetKey(Key::W, true);
    EXPECT_FLOAT_EQ(input.Value(InputAction::Drive), 1);
    ASSERT_TRUE(input.Actions().BindKey(InputAction::Drive, 0, Key::T));
    // W is still down; it is the binding that changed. Drive's other key, Up, is not pressed, so
    // nothing else raises the value.
    EXPECT_FLOAT_EQ(input.Value(InputAction::Drive), 0) << "W drives no more";
    input.SetKey(Key::T, true);
    EXPECT_TRUE(input.Pressed(InputAction::Drive));
    // Both keys are released so that the values below come from the controller alone.
    input.SetKey(Key::T, false);
    input.SetKey(Key::W, false);

    input.SetTriggers(0.3f, 0);
    input.SetStick({-0.6f, 0.2f});
    EXPECT_FLOAT_EQ(input.Value(InputAction::Brake), 0.3f)
        << "the left trigger brakes as far as it is pulled";
    // Held needs more travel than Value: a trigger at 0.3 already brakes but does not count as
    // held, while the stick at 0.6 does.
    EXPECT_FALSE(input.Held(InputAction::Brake));
    // One stick axis feeds two actions. An x of -0.6 gives 0.6 to the left and 0 to the right, so
    // neither value is negative.
    EXPECT_FLOAT_EQ(input.Value(InputAction::SteerLeft), 0.6f);
    EXPECT_FLOAT_EQ(input.Value(InputAction::SteerRight), 0);
    EXPECT_TRUE(input.Pressed(InputAction::SteerLeft)) << "the stick leant past half way this frame";
    input.EndOfFrame();
    EXPECT_FALSE(input.Pressed(InputAction::SteerLeft)) << "still leant: no new press";
    EXPECT_TRUE(input.Held(InputAction::SteerLeft));

    ASSERT_TRUE(input.Actions().BindPad(InputAction::Pause, PadControl::Back));
    input.SetButton(GamepadButton::Start, true);
    EXPECT_FALSE(input.Pressed(InputAction::Pause)) << "Start pauses no more";
    input.SetButton(GamepadButton::Back, true);
    EXPECT_TRUE(input.Pressed(InputAction::Pause));
}

TEST(SteeringResponseTest, DeadZoneAndSensitivityShapeTheRawSteer) {
    struct Case {
        float sensitivity;
        float deadZone;
        float raw;
        float steer;
    };
    // The dead zone is cut off and the rest stretched back to full range: raw 0.6 with a zone of
    // 0.2 gives (0.6 - 0.2) / (1 - 0.2) = 0.5. Sensitivity then multiplies and the result is held
    // within -1 to 1, so 0.7 at sensitivity 2 gives 1, not 1.4. NAN counts as no steer.
    const Case cases[] = {
        {1, 0, 0.4f, 0.4f},    {1, 0.2f, 0.1f, 0}, {1, 0.2f, 0.6f, 0.5f}, {1, 0.2f, -1, -1},
        {2, 0, 0.3f, 0.6f},    {2, 0, 0.7f, 1},    {0.5f, 0, -1, -0.5f},  {1, 0, 3, 1},
        {9, 0.9f, 0.5f, 0.0f}, {1, 0, NAN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "sensitivity " << c.sensitivity << ", dead zone " << c.deadZone << ", raw " << c.raw);
        // The extra parentheses keep the macro from splitting its argument at the comma inside the
        // braces.
        EXPECT_NEAR((SteeringResponse{c.sensitivity, c.deadZone}.Apply(c.raw)), c.steer, 1e-5);
    }
}

TEST(SteeringTuningTest, TiltIsMeasuredFromItsCentreWithFullSteerAtEachEnd) {
    SteeringTuning tuning;
    tuning.tiltCentre = 0.5f;
    EXPECT_FLOAT_EQ(tuning.TiltSteer(0.5f), 0) << "held as the player likes is straight";
    EXPECT_FLOAT_EQ(tuning.TiltSteer(1), 1);
    EXPECT_FLOAT_EQ(tuning.TiltSteer(-1), -1);
    // Each side is scaled by its own distance to the end. With the centre at 0.5, the right has
    // 0.5 to go and 0.25 / 0.5 = 0.5; the left has 1.5, so -0.75 / 1.5 = -0.5.
    EXPECT_FLOAT_EQ(tuning.TiltSteer(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(tuning.TiltSteer(-0.25f), -0.5f);
    tuning.invertSteer = true;
    EXPECT_FLOAT_EQ(tuning.TiltSteer(1), -1);
    tuning.tiltCentre = 5;
    EXPECT_FLOAT_EQ(tuning.TiltSteer(SteeringTuning::kMaxTiltCentre), 0) << "an extreme centre is held in";
    // Both settings must go back: a leftover inversion would give -0.3 below, and a leftover
    // centre would shift the value.
    tuning.ResetToDefaults();
    EXPECT_FLOAT_EQ(tuning.TiltSteer(0.3f), 0.3f);
}

}  // namespace
}  // namespace furrow
