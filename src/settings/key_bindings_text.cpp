/*
 * Turns a label's pattern into help text that names the current bindings. OnCreate saves the
 * pattern once, and every OnEnable fills that saved copy again and writes the result to the label,
 * so changed bindings appear the next time the object is enabled. BoundTo does the lookup for each
 * placeholder.
 */
#include "settings/key_bindings_text.h"

#include <stdexcept>

#include "game/game_texts.h"
#include "platform/engine.h"
#include "platform/input/action_map.h"
#include "platform/input/input_names.h"
#include "platform/input/input_state.h"
#include "platform/scene_object.h"
#include "platform/text/string_table.h"
#include "platform/ui/text_label.h"
#include "settings/controls_texts.h"

namespace furrow {

namespace {

// The keys of `action`, all of them or the first; the controller control when it has no key.
std::string BoundTo(const ActionMap& map, InputAction action, const StringTable& strings, bool firstOnly) {
    std::string keys;
    for (int slot = 0; slot < ActionMap::kKeySlots; ++slot) {
        const std::optional<Key> key = map.KeyOf(action, slot);
        if (!key) {
            continue;
        }
        const std::string name(InputNames::Name(*key));
        // The first filled slot wins, so an action with slot 0 empty and slot 1 set shows the key
        // of slot 1.
        if (firstOnly) {
            return name;
        }
        // Joins from left to right: "W" is taken as it is, then "W" and "Up" go through the
        // table's "or" text to give "W or Up".
        keys = keys.empty() ? name : strings.Format(GameTexts::controlsKeysOr, {keys, name});
    }
    if (!keys.empty()) {
        return keys;
    }
    // Reached only when no slot holds a key, whether or not firstOnly is set.
    const std::optional<PadControl> pad = map.PadOf(action);
    return pad ? std::string(InputNames::Name(*pad)) : std::string(ControlsTexts::kNothing);
}

TextLabel& LabelOf(const Component& component) {
    auto* label = component.Object().GetComponent<TextLabel>();
    if (label == nullptr) {
        throw std::logic_error("needs a TextLabel on the same object");
    }
    return *label;
}

}  // namespace

void KeyBindingsText::Describe(TypeBuilder<KeyBindingsText>&) {}

std::string KeyBindingsText::Fill(const std::string& pattern, const ActionMap& map, const StringTable& strings) {
    auto all = [&](InputAction action) { return BoundTo(map, action, strings, false); };
    auto first = [&](InputAction action) { return BoundTo(map, action, strings, true); };
    using enum InputAction;
    // The order of this list is the placeholder numbering: entries 0 to 5 are the full lists and 6
    // to 11 the short ones. Moving one changes what every authored pattern means.
    return StringTable::Fill(pattern, {all(Drive), all(Brake), all(SteerLeft), all(SteerRight), all(Pause),
                                       all(Camera), first(Drive), first(Brake), first(SteerLeft),
                                       first(SteerRight), first(Pause), first(Camera)});
}

void KeyBindingsText::OnCreate() {
    // Must be read before the first OnEnable overwrites the label; filled text has no placeholders
    // left to fill again.
    pattern_ = LabelOf(*this).text;
}

void KeyBindingsText::OnEnable() {
    const auto* input = GetEngine().FindSystem<InputState>();
    // Stands in when the engine has no InputState, so the label never shows raw placeholders.
    const ActionMap defaults;
    LabelOf(*this).text = Fill(pattern_, input != nullptr ? input->Actions() : defaults, GetEngine().Strings());
}

}  // namespace furrow
