#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class TextLabel;

// The privacy page's "my data": what the analytics log on this computer holds (how many events,
// since when, the latest ones as they were written), and a button that deletes it.
class MyDataPage : public Component {
public:
    Ref<TextLabel> summaryText;
    Ref<TextLabel> eventsText;
    // The latest events listed, newest last.
    int shownEvents = 8;

    static void Describe(TypeBuilder<MyDataPage>& type);

protected:
    void OnEnable() override;

public:
    void Show();
    void DeleteMyData();
};

}  // namespace furrow
