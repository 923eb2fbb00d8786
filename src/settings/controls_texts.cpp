/*
 * Builds the wording of the binding prompt and its refusals by picking a string-table entry and
 * filling in names. Prompt and RefusalMessage both take an action's name from ActionLabel, so an
 * action reads the same in each.
 */
#include "settings/controls_texts.h"

#include <array>
#include <cstddef>

#include "game/game_texts.h"
#include "platform/text/string_table.h"

namespace furrow {

std::string ControlsTexts::ActionLabel(const StringTable& strings, InputAction action) {
    // Indexed by the numeric value of InputAction, so the labels must keep the enum's order; a
    // swapped pair would compile and show wrong names.
    static constexpr std::array<TextKey, static_cast<std::size_t>(InputAction::Count)> kLabels{
        GameTexts::controlsDrive,      GameTexts::controlsBrake, GameTexts::controlsSteerLeft,
        GameTexts::controlsSteerRight, GameTexts::controlsPause, GameTexts::controlsCamera};
    // at() throws for Count or a value beyond it rather than reading past the end.
    return strings.Text(kLabels.at(static_cast<std::size_t>(action)));
}

std::string ControlsTexts::Prompt(const StringTable& strings, InputAction action, bool pad) {
    return strings.Format(pad ? GameTexts::controlsPressButton : GameTexts::controlsPressKey,
                          {ActionLabel(strings, action)});
}

std::string ControlsTexts::RefusalMessage(const StringTable& strings, const ActionMap::BindResult& result,
                                          std::string_view what) {
    switch (result.refusal) {
        case ActionMap::Refusal::Reserved:
            return strings.Format(GameTexts::controlsKeptForMenus, {what});
        case ActionMap::Refusal::TakenByOther:
        case ActionMap::Refusal::TakenBySelf:
            return strings.Format(GameTexts::controlsAlreadyBound,
                                  {what, ActionLabel(strings, result.holder)});
        // Nothing was refused, so the message is the empty string.
        case ActionMap::Refusal::None:
            break;
    }
    return {};
}

}  // namespace furrow
