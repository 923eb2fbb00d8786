/*
 * Enters the game's component classes into a type registry, one call for each class. The single
 * function holds no state and makes no decisions; it depends only on the registry it is given and
 * on the headers above, which supply the complete class definitions that the template calls need.
 * The calls are grouped by the folder of the class's header, so a class is found here where it is
 * found in the source tree.
 */
#include "setup/game_types.h"

#include "career/arrow_indicator.h"
#include "career/bonus_trigger.h"
#include "career/camera_follow.h"
#include "career/character_trigger.h"
#include "career/fuel_system.h"
#include "career/game_manager_script.h"
#include "career/house_cam_mover.h"
#include "career/level_controller.h"
#include "career/lvl_data.h"
#include "career/player_trigger.h"
#include "career/progress_script.h"
#include "cosmetics/animationtexture.h"
#include "cosmetics/color_changer.h"
#include "cosmetics/material_data.h"
#include "menus/async_loading.h"
#include "menus/chosen_tractor_display.h"
#include "menus/home_manager.h"
#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "menus/loading.h"
#include "menus/mode_selection.h"
#include "menus/splash_manager.h"
#include "menus/star_manager.h"
#include "menus/stars_controller.h"
#include "menus/tractor_info.h"
#include "menus/tractor_selection.h"
#include "menus/type_writer_effect.h"
#include "monetization/ads_manager.h"
#include "monetization/analytics_startup.h"
#include "monetization/daily_reward.h"
#include "monetization/daily_reward_ui.h"
#include "monetization/daily_rewards.h"
#include "monetization/daily_rewards_interface.h"
#include "parking/game_parking_controller.h"
#include "parking/lvl_parking_info.h"
#include "parking/parking_filler.h"
#include "parking/player_parking_trigger.h"
#include "platform/type_registry.h"
#include "progress/save_notice.h"
#include "play/ghost_tractor.h"
#include "settings/audio_manager.h"
#include "settings/consent_choice.h"
#include "settings/control_binding_row.h"
#include "settings/controls_changer.h"
#include "settings/controls_page.h"
#include "settings/game_settings.h"
#include "settings/high_contrast_colors.h"
#include "settings/key_bindings_text.h"
#include "settings/menu_click_sound.h"
#include "settings/my_data_page.h"
#include "settings/setting_choice.h"
#include "settings/setting_controller.h"
#include "settings/setting_menu.h"
#include "settings/setting_slider.h"
#include "settings/setting_toggle.h"
#include "settings/settings_page.h"
#include "settings/settings_screen.h"
#include "settings/tractor_engine_sound.h"

namespace furrow {

// A new component needs two edits here: its header among the includes and an Add line in the group
// of its folder. The registry is filled in place and nothing is returned, so the caller must run
// this before it loads a scene that names one of these types.
void RegisterGameTypes(TypeRegistry& registry) {
    // One line per game component type, grouped by room.
    (void)registry;

    // career/
    registry.Add<GameManagerScript>();
    registry.Add<LvlData>();
    registry.Add<PlayerTrigger>();
    registry.Add<ProgressScript>();
    registry.Add<BonusTrigger>();
    registry.Add<CharacterTrigger>();
    registry.Add<FuelSystem>();
    registry.Add<LevelController>();
    registry.Add<ArrowIndicator>();
    registry.Add<CameraFollow>();
    registry.Add<HouseCamMover>();

    // parking/
    registry.Add<GameParkingController>();
    registry.Add<LvlParkingInfo>();
    registry.Add<PlayerParkingTrigger>();
    registry.Add<ParkingFiller>();

    // menus/
    registry.Add<AsyncLoading>();
    registry.Add<ChosenTractorDisplay>();
    registry.Add<HomeManager>();
    // This adds the component type only. The static levelNumber of this class and of
    // LevelParkingManager, and the tractorIndex of TractorSelection, are registered separately in
    // RegisterGameStatics; a new static that crosses scenes needs its line there as well.
    registry.Add<LevelManager>();
    registry.Add<LevelParkingManager>();
    registry.Add<Loading>();
    registry.Add<ModeSelection>();
    registry.Add<SplashManager>();
    registry.Add<StarManager>();
    registry.Add<StarsController>();
    registry.Add<TractorInfo>();
    registry.Add<TractorSelection>();
    registry.Add<TypeWriterEffect>();

    // settings/
    registry.Add<AudioManager>();
    // SettingMenu, SettingController, SettingsScreen and SettingsPage are four separate classes
    // despite their close names, and each needs its own line.
    registry.Add<SettingMenu>();
    registry.Add<SettingController>();
    registry.Add<ControlsChanger>();
    registry.Add<KeyBindingsText>();
    registry.Add<ControlBindingRow>();
    registry.Add<ControlsPage>();
    registry.Add<MenuClickSound>();
    registry.Add<TractorEngineSound>();
    registry.Add<GameSettings>();
    registry.Add<SettingsScreen>();
    registry.Add<SettingsPage>();
    registry.Add<SettingSlider>();
    registry.Add<SettingToggle>();
    registry.Add<SettingChoice>();
    registry.Add<ConsentChoice>();
    registry.Add<MyDataPage>();
    registry.Add<HighContrastColors>();

    // monetization/
    registry.Add<AdsManager>();
    registry.Add<AnalyticsStartup>();
    registry.Add<DailyReward>();
    // The same holds for this group: DailyReward, DailyRewardUI, DailyRewards and
    // DailyRewardsInterface differ by a few letters, so check the exact class before changing or
    // removing a line.
    registry.Add<DailyRewardUI>();
    registry.Add<DailyRewards>();
    registry.Add<DailyRewardsInterface>();

    // progress/
    registry.Add<SaveNotice>();

    // play/
    registry.Add<GhostTractor>();

    // cosmetics/
    registry.Add<MaterialData>();
    registry.Add<ColorChanger>();
    // The lower-case t is part of the class name.
    registry.Add<Animationtexture>();
}

}  // namespace furrow
