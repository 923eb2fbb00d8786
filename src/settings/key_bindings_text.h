#pragma once

#include <string>

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

class ActionMap;
class StringTable;

// Fills the TextLabel beside it with the player's own bindings each time it is shown, so the
// controls help of a level names the keys the player set rather than the defaults. The label's text
// is the pattern: "{0}" to "{5}" stand for the keys of Drive, Brake, SteerLeft, SteerRight, Pause
// and Camera ("W or Up"; the controller control when no key is bound; "-" when nothing is), and
// "{6}" to "{11}" for the first of them only ("W"), where a short hint has no room for both.
class KeyBindingsText : public Component {
public:
    static void Describe(TypeBuilder<KeyBindingsText>& type);

    static std::string Fill(const std::string& pattern, const ActionMap& map, const StringTable& strings);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    std::string pattern_;
};

}  // namespace furrow
