// The player's bindings in the store: what a rebinding writes, what a later start reads back, and
// what a broken or clashing stored binding falls back to.
#include "settings/stored_bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/input/action_map.h"
#include "settings_fixture.h"

namespace furrow {
namespace {

// Each test writes to the fixture's store, loads a new ActionMap from it as a later start would,
// and checks the bindings together with the captured log.
class StoredBindingsTest : public test::SettingsFixture {
protected:
    // Starts from a newly constructed map, so a slot the store says nothing about shows its
    // default. Load reports into the fixture's log, where Logged can find the lines.
    ActionMap Loaded() {
        ActionMap map;
        StoredBindings::Load(Store(), GetLog(), map);
        return map;
    }
    // Matches a part of a line, over everything captured since the last ClearCaptured, so lines
    // from earlier loads in the same test count too.
    bool Logged(const std::string& text) {
        const auto& lines = GetLog().Captured();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
    }
};

TEST_F(StoredBindingsTest, ARebindingIsStoredAndReadAtTheNextStartAndARefusalStoresNothing) {
    ActionMap map;
    ASSERT_TRUE(StoredBindings::BindKey(Store(), map, InputAction::Drive, 0, Key::T));
    ASSERT_TRUE(StoredBindings::BindPad(Store(), map, InputAction::Camera, PadControl::RightShoulder));
    // Drive's first slot already holds T, so the request for Camera's second slot is refused and
    // the result names Drive as the holder.
    const ActionMap::BindResult refused =
        StoredBindings::BindKey(Store(), map, InputAction::Camera, 1, Key::T);
    EXPECT_EQ(refused.holder, InputAction::Drive);
    // The first slot's entry has no number and the second slot's ends in 2, hence KeyDrive here
    // and KeyCamera2 below.
    EXPECT_EQ(Store().GetString("KeyDrive"), "T");
    EXPECT_EQ(Store().GetString("PadCamera"), "Right Bumper");
    EXPECT_FALSE(Store().HasKey("KeyCamera2"));

    const ActionMap later = Loaded();
    EXPECT_EQ(later.KeyOf(InputAction::Drive, 0), Key::T);
    EXPECT_EQ(later.KeyOf(InputAction::Drive, 1), Key::Up) << "the untouched slot keeps its default";
    EXPECT_EQ(later.PadOf(InputAction::Camera), PadControl::RightShoulder);
    // W was Drive's default in slot 0; with T in its place, no action answers to W.
    EXPECT_FALSE(later.ActionOf(Key::W));

    StoredBindings::ResetToDefaults(Store(), map);
    EXPECT_FALSE(Store().HasKey("KeyDrive"));
    EXPECT_FALSE(Store().HasKey("PadCamera"));
    EXPECT_EQ(map.KeyOf(InputAction::Drive, 0), Key::W);
}

TEST_F(StoredBindingsTest, BindingsSwappedBetweenActionsAreReadBackAsTheyWere) {
    // W and S are the defaults of Drive and Brake, so each stored key is one the other action
    // holds by default. Checking one entry at a time against the defaults would report a clash
    // here.
    Store().SetString("KeyDrive", "S");
    Store().SetString("KeyBrake", "W");
    Store().SetString("PadDrive", "Left Trigger");
    Store().SetString("PadBrake", "Right Trigger");
    const ActionMap map = Loaded();
    EXPECT_EQ(map.KeyOf(InputAction::Drive, 0), Key::S);
    EXPECT_EQ(map.KeyOf(InputAction::Brake, 0), Key::W);
    EXPECT_EQ(map.PadOf(InputAction::Drive), PadControl::LeftTrigger);
    EXPECT_EQ(map.PadOf(InputAction::Brake), PadControl::RightTrigger);
    EXPECT_FALSE(Logged("[settings]"));
}

TEST_F(StoredBindingsTest, ABrokenOrClashingStoredBindingFallsBackToTheDefaultWithALogLine) {
    struct Case {
        const char* key;
        const char* stored;
        InputAction action;
        std::optional<Key> key0;
        const char* logged;
    };
    // Names are matched with their case: "W" is accepted in the swap test above, while "w" names
    // nothing.
    const Case cases[] = {
        {"KeyDrive", "w", InputAction::Drive, Key::W,
         "stored KeyDrive \"w\" names nothing that can be bound"},
        {"KeyBrake", "Enter", InputAction::Brake, Key::S, "stored KeyBrake \"Enter\" is kept for the menus"},
        {"KeyCamera", "W", InputAction::Camera, Key::C,
         "KeyCamera W is taken by another binding; Camera keeps"},
        {"KeySteerLeft", "", InputAction::SteerLeft, Key::A, "stored KeySteerLeft \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Without this, a line logged for an earlier case could satisfy this one's check.
        GetLog().ClearCaptured();
        Store().SetString(c.key, c.stored);
        const ActionMap map = Loaded();
        EXPECT_EQ(map.KeyOf(c.action, 0), c.key0);
        EXPECT_TRUE(Logged(c.logged));
        // Each case must meet only its own entry, with every other binding at its default.
        Store().DeleteKey(c.key);
    }

    Store().SetInt("PadPause", 3);
    EXPECT_EQ(Loaded().PadOf(InputAction::Pause), PadControl::Start) << "a number where a name belongs";
    EXPECT_TRUE(Logged("stored PadPause"));
}

}  // namespace
}  // namespace furrow
