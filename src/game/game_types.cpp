/*
 * Adds the settings and monetization component types to the registry the caller passes in, one Add
 * call for each type, so a further component type of these two groups needs an include and a line
 * of its own here.
 */
#include "game/game_types.h"

#include "monetization/ads_manager.h"
#include "monetization/analytics_startup.h"
#include "platform/type_registry.h"
#include "settings/audio_manager.h"
#include "settings/controls_changer.h"
#include "settings/menu_click_sound.h"
#include "settings/setting_controller.h"
#include "settings/setting_menu.h"

namespace furrow {

void RegisterGameTypes(TypeRegistry& registry) {
    // One line per game component type, grouped by room.
    (void)registry;

    // settings/
    registry.Add<AudioManager>();
    registry.Add<SettingMenu>();
    registry.Add<SettingController>();
    registry.Add<ControlsChanger>();
    registry.Add<MenuClickSound>();

    // monetization/
    registry.Add<AdsManager>();
    registry.Add<AnalyticsStartup>();
}

}  // namespace furrow
