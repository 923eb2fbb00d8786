#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class TextLabel;
class Toggle;

// A settings row with an on/off switch: on stores 1, off stores 0.
class SettingToggle : public Component {
public:
    // A key of SettingCatalog.
    std::string key;
    Ref<Toggle> toggle;
    Ref<TextLabel> stateText;

    static void Describe(TypeBuilder<SettingToggle>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;

public:
    void Show();
};

}  // namespace furrow
