#include "menus/type_writer_effect.h"

#include <cstddef>
#include <string_view>

#include "platform/scene_object.h"
#include "platform/time.h"
#include "settings/audio_manager.h"

namespace furrow {

namespace {

// Bytes of the UTF-8 character that starts with `lead`, and how many UTF-16 units it takes. A byte
// that starts no valid character counts as one byte and one unit, so a text the scene got wrong
// is still typed out as it stands.
struct Utf8Character {
    std::size_t bytes;
    int units;
};

Utf8Character CharacterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t bytes = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        bytes = 4;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        bytes = 3;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        bytes = 2;
    }
    if (at + bytes > text.size()) {
        return {1, 1};
    }
    for (std::size_t i = 1; i < bytes; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return {1, 1};
        }
    }
    return {bytes, bytes == 4 ? 2 : 1};
}

int Utf16Length(std::string_view text) {
    int units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = CharacterAt(text, at);
        at += character.bytes;
        units += character.units;
    }
    return units;
}

// The longest beginning of `text` made of whole characters that takes at most `units` UTF-16 units.
std::string_view Utf16Prefix(std::string_view text, int units) {
    std::size_t at = 0;
    while (at < text.size()) {
        const Utf8Character character = CharacterAt(text, at);
        if (character.units > units) {
            break;
        }
        units -= character.units;
        at += character.bytes;
    }
    return text.substr(0, at);
}

}  // namespace

void TypeWriterEffect::Describe(TypeBuilder<TypeWriterEffect>& type) {
    type.Field("typingSpeed", &TypeWriterEffect::typingSpeed);
    type.Field("textComponent", &TypeWriterEffect::textComponent);
    type.Field("originalText", &TypeWriterEffect::originalText);
    type.Field("displayedText", &TypeWriterEffect::displayedText);
    type.Operation("StartTyping", &TypeWriterEffect::StartTyping);
}

void TypeWriterEffect::OnCreate() {
    textComponent = Object().GetComponent<TextLabel>();
    originalText = textComponent->text;
    textComponent->text.clear();
}

void TypeWriterEffect::OnStart() {
    StartTyping();
}

void TypeWriterEffect::StartTyping() {
    if (typingRoutine) {
        StopRoutine(typingRoutine);
    }
    typingRoutine = StartRoutine("TypeText", TypeText());
}

Routine TypeWriterEffect::TypeText() {
    for (int i = 0; i < Utf16Length(originalText); ++i) {
        if (AudioManager* audio = AudioManager::instance.Get()) {
            audio->PlayClickSound();
        }
        displayedText = std::string(Utf16Prefix(originalText, i + 1));
        textComponent->text = displayedText;
        co_await WaitSeconds{typingSpeed};
        GetTime().timeScale = 1;
    }
}

}  // namespace furrow
