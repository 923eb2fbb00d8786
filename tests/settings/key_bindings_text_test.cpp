// The controls help names the player's own keys: what a rebound, an emptied and a controller-only
// action show in the pattern of the help text.
#include "settings/key_bindings_text.h"

#include <gtest/gtest.h>

#include "platform/input/action_map.h"
#include "platform/text/string_table.h"

namespace furrow {
namespace {

StringTable English() {
    SceneErrors problems;
    return StringTable::FromText(R"({"controls.keysOr": "{0} or {1}"})", "strings/en.json", problems);
}

TEST(KeyBindingsTextTest, TheHelpNamesTheKeysBoundNowAndFallsBackToTheControllerThenToNothing) {
    const StringTable strings = English();
    const std::string pattern = "{0}|{1}|{2}|{3}|{4}|{5} {6}|{7}|{11}";
    ActionMap map;
    EXPECT_EQ(KeyBindingsText::Fill(pattern, map, strings), "W or Up|S or Down|A or Left|D or Right|Esc|C W|S|C");

    ASSERT_TRUE(map.BindKey(InputAction::Drive, 0, Key::T));
    map.ClearKey(InputAction::Drive, 1);
    map.ClearKey(InputAction::Camera, 0);
    map.ClearKey(InputAction::Camera, 1);
    map.ClearKey(InputAction::Pause, 0);
    map.ClearKey(InputAction::Pause, 1);
    map.ClearPad(InputAction::Pause);
    EXPECT_EQ(KeyBindingsText::Fill(pattern, map, strings), "T|S or Down|A or Left|D or Right|-|Y T|S|Y");
}

}  // namespace
}  // namespace furrow
