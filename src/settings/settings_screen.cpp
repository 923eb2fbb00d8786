/*
 * Opens and closes a settings panel and switches between its pages. Opening always goes through
 * ShowPage, which activates one page, deactivates the others and recolours the tabs to match. The
 * index of the page on show is kept in shownPage_, which closing leaves alone.
 */
#include "settings/settings_screen.h"

#include <algorithm>
#include <string>

#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/ui/image.h"
#include "settings/game_settings.h"

namespace furrow {

void SettingsScreen::Describe(TypeBuilder<SettingsScreen>& type) {
    type.Field("settingsPanel", &SettingsScreen::settingsPanel).Required();
    type.Field("pages", &SettingsScreen::pages).Required();
    type.Field("tabs", &SettingsScreen::tabs);
    type.Field("tabColor", &SettingsScreen::tabColor);
    type.Field("activeTabColor", &SettingsScreen::activeTabColor);
    type.Operation("OpenSettings", &SettingsScreen::OpenSettings);
    type.Operation("CloseSettings", &SettingsScreen::CloseSettings);
    type.Operation("ShowPage", &SettingsScreen::ShowPage);
    type.Operation("ResetToDefaults", &SettingsScreen::ResetToDefaults);
}

void SettingsScreen::OnCreate() {
    // Other code reaches the screen through this reference, so it is set on creation; a second
    // screen created later would replace the first.
    instance = *this;
}

void SettingsScreen::OpenSettings() {
    settingsPanel->SetActive(true);
    ShowPage(shownPage_);
}

void SettingsScreen::CloseSettings() {
    settingsPanel->SetActive(false);
}

void SettingsScreen::ShowPage(int index) {
    // A bad index returns before shownPage_ changes, so the next OpenSettings still has the last
    // good page to show.
    if (index < 0 || index >= static_cast<int>(pages.size())) {
        GetLog().Warning("[settings] " + Path() + " has no page " + std::to_string(index));
        return;
    }
    shownPage_ = index;
    for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
        pages[static_cast<std::size_t>(page)]->SetActive(page == index);
    }
    // Pages past the tabs open from the last tab's page.
    const int litTab = std::min(index, static_cast<int>(tabs.size()) - 1);
    // With 4 tabs and 5 pages, index 4 gives min(4, 3) = 3 and lights the last tab. With no tabs
    // litTab is -1 and this loop does not run.
    for (int tab = 0; tab < static_cast<int>(tabs.size()); ++tab) {
        tabs[static_cast<std::size_t>(tab)]->color = tab == litTab ? activeTabColor : tabColor;
    }
}

void SettingsScreen::ResetToDefaults() {
    // The panel can work in a scene without GameSettings; the reset then changes nothing and is
    // only logged.
    if (GameSettings::instance) {
        GameSettings::instance->ResetToDefaults();
    } else {
        GetLog().Warning("[settings] " + Path() + ": no GameSettings in this scene to reset");
    }
}

}  // namespace furrow
