#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class PrefsStore;
class SceneObject;
class StringTable;
class TextLabel;

// Tells the player what happened to the saved progress: on the first screen that shows it, what
// the store found at the start (a damaged file replaced by a backup or by a fresh start, a file it
// cannot read, one of a newer version) and what was kept; and at once, in any scene that has it,
// that a save failed (a read-only folder, a full disk) and what is still safe. Each piece of news
// is shown once per launch; OK closes the panel.
class SaveNotice : public Component {
public:
    Ref<SceneObject> noticePanel;
    Ref<TextLabel> noticeText;

    static void Describe(TypeBuilder<SaveNotice>& type);

    void OKButton();

    // The texts, for the store's state now.
    static std::string OpenNews(const PrefsStore& store, const StringTable& strings);
    static std::string WriteFailure(const PrefsStore& store, const StringTable& strings);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void ShowNews();
    void Show(std::string text);
};

}  // namespace furrow
