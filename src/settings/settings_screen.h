#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class Image;
class SceneObject;

// The settings screen of a scene: a panel over everything else with one tab per page (Sound,
// Controls, Display, Privacy) and the pages that open from them (my data). It opens from the home
// menu and from the pause panels and shows the page it showed last.
class SettingsScreen : public Component {
public:
    static inline Ref<SettingsScreen> instance;

    Ref<SceneObject> settingsPanel;
    // The pages in tab order, then pages without a tab of their own.
    std::vector<Ref<SceneObject>> pages;
    // The tab of each page, as many as there are tabs; lit for the page on show (a page without a
    // tab lights the tab of the page it opens from, the Privacy tab for my data).
    std::vector<Ref<Image>> tabs;
    Color tabColor{0.2f, 0.27f, 0.33f, 1};
    Color activeTabColor{0.96f, 0.62f, 0.05f, 1};

    static void Describe(TypeBuilder<SettingsScreen>& type);

protected:
    void OnCreate() override;

public:
    void OpenSettings();
    void CloseSettings();
    // Pages by index in `pages`; an index outside them is logged and shows nothing new.
    void ShowPage(int index);
    int ShownPage() const { return shownPage_; }
    // The scene's GameSettings back to their defaults.
    void ResetToDefaults();

private:
    int shownPage_ = 0;
};

}  // namespace furrow
