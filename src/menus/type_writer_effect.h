#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/type_builder.h"
#include "platform/ui/text_label.h"

namespace furrow {

// Types out the text of the label on its own object: the label is blanked as soon as it is first
// shown (so the whole text is never drawn for a frame before typing begins), and from the effect's
// first run it shows ever longer beginnings of the text, one 16-bit text unit per step with a click
// each, until the whole text stands. Every typed step sets the time scale back to 1, so it belongs
// on menu labels, never on labels of a play scene that pauses or slows down.
//
// A character outside the 16-bit range takes two steps (two clicks); the step that would end
// between its two halves still shows the text up to the last whole character, so the label never
// holds a broken character.
class TypeWriterEffect : public Component {
public:
    // Seconds of scaled time between two steps; typing halts while the game is paused.
    float typingSpeed = 0.05f;
    // The label on this object, found when the label is first shown.
    Ref<TextLabel> textComponent;
    // The whole text as the scene gave the label.
    std::string originalText;
    // What the label shows now.
    std::string displayedText;
    RoutineHandle typingRoutine;

    static void Describe(TypeBuilder<TypeWriterEffect>& type);

protected:
    void OnCreate() override;
    void OnStart() override;

public:
    // Types the text again from its first character; the first character replaces whatever the
    // label shows at once, without blanking it first.
    void StartTyping();

private:
    Routine TypeText();
};

}  // namespace furrow
