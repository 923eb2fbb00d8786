#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class TextLabel;

// The privacy page's row for the consent answer: shows the stored answer and changes it through
// the ads manager, which stores it as its consent screen does.
class ConsentChoice : public Component {
public:
    Ref<TextLabel> stateText;

    static void Describe(TypeBuilder<ConsentChoice>& type);

protected:
    void OnEnable() override;

public:
    void AcceptConsent();
    void DeclineConsent();
    void Show();

private:
    void Answer(bool accepted);
};

}  // namespace furrow
