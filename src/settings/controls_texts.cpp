#include "settings/controls_texts.h"

#include <array>
#include <cstddef>

namespace furrow {

std::string ControlsTexts::ActionLabel(InputAction action) {
    static constexpr std::array<std::string_view, static_cast<std::size_t>(InputAction::Count)> kLabels{
        "Drive", "Brake", "Steer left", "Steer right", "Pause", "Camera"};
    return std::string(kLabels.at(static_cast<std::size_t>(action)));
}

std::string ControlsTexts::Prompt(InputAction action, bool pad) {
    return std::string(pad ? "Press a controller button for " : "Press a key for ") + ActionLabel(action);
}

std::string ControlsTexts::RefusalMessage(const ActionMap::BindResult& result, std::string_view what) {
    switch (result.refusal) {
        case ActionMap::Refusal::Reserved:
            return std::string(what) + " is kept for the menus";
        case ActionMap::Refusal::TakenByOther:
        case ActionMap::Refusal::TakenBySelf:
            return std::string(what) + " is already " + ActionLabel(result.holder);
        case ActionMap::Refusal::None:
            break;
    }
    return {};
}

}  // namespace furrow
