#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace furrow {

// Every key of the saved progress, named once. Game code reaches the store only through these;
// no other file spells a key. Unless noted, an integer key reads 0 and a text key "" when absent.
struct PrefsKeys {
    // int: the player's cash; change it only through Cash.
    static constexpr std::string_view TotalEarning = "TotalEarning";
    // int: cash credited by the last career result (1000, 700, or 0 after a failure or time-out).
    static constexpr std::string_view Earning = "Earning";
    // int: cash credited by the last parking completion.
    static constexpr std::string_view ParkingCash = "ParkingCash";
    // int: highest unlocked career level, 1 to 20; raise it only through UnlockRule.
    static constexpr std::string_view UnlockedLevel = "UnlockedLevel";
    // int: highest unlocked parking level, 1 to 20; raise it only through UnlockRule.
    static constexpr std::string_view UnlockedLevelParking = "UnlockedLevelParking";
    // int: 1-based number of the tractor last chosen or unlocked; nothing reads it.
    static constexpr std::string_view SelectedTractor = "SelectedTractor";
    // int: 0 while the first-run tutorial panel is still to be shown, 1 once shown.
    static constexpr std::string_view Tutorial = "Tutorial";
    // int: 1 once Play was pressed.
    static constexpr std::string_view FirstPlay = "FirstPlay";
    // int: 1 once the home menu was shown.
    static constexpr std::string_view FirstBtn = "FirstBtn";
    // text: "Steering", "TouchScreen", "JoyStick" or "Gyro"; anything else applies no scheme.
    static constexpr std::string_view Controls = "Controls";
    // int: 0 music on, 1 off.
    static constexpr std::string_view music = "music";
    // int: 0 sound on, 1 off.
    static constexpr std::string_view sound = "sound";
    // int: 1 sound on, 0 off, for the toggle-based settings panel; read with SoundSettingAbsent.
    static constexpr std::string_view SoundSetting = "SoundSetting";
    static constexpr std::int32_t SoundSettingAbsent = 1;
    // int: last chosen game mode, 0 career, 1 parking; nothing reads it.
    static constexpr std::string_view Mode = "Mode";
    // text: "LevelFailed", "TimeUp" or "LevelComplete"; nothing reads it.
    static constexpr std::string_view GameOver = "GameOver";
    // int: written 0 at every time-out; nothing reads it.
    static constexpr std::string_view Time = "Time";
    // text: "False" once the consent question was answered.
    static constexpr std::string_view FirstTime = "FirstTime";
    // text: "True" accepted, "False" declined.
    static constexpr std::string_view Consent = "Consent";
    // text: exactly "true" suppresses banners and interstitials; the game never writes it.
    static constexpr std::string_view RemoveAds = "RemoveAds";
    // int: day (1 to the reward list's length) of the last claimed daily reward.
    static constexpr std::string_view LastReward = "LastReward";
    // text: local date and time of the last daily claim, ISO 8601 with seven fractional digits and
    // the UTC offset.
    static constexpr std::string_view LastRewardTime = "LastRewardTime";
    // int: frames per second the game draws at most, 10 .. 1000, or 0 for no cap; absent: the
    // display's refresh rate. --fps-cap overrides it.
    static constexpr std::string_view FpsCap = "FpsCap";
    // int: the 3D view's resolution in percent of the window's per side, 25 .. 100; absent: 67 on a
    // software renderer, else 100. --render-scale overrides it.
    static constexpr std::string_view RenderScale = "RenderScale";
    // The player's settings screen; each reads its default when absent or out of range.
    // int 0 .. 100: percent of the music's volume; 100.
    static constexpr std::string_view MusicVolume = "MusicVolume";
    // int 0 .. 100: percent of every other sound's volume; 100.
    static constexpr std::string_view EffectsVolume = "EffectsVolume";
    // int 80 .. 150: percent of the screens' size; 100.
    static constexpr std::string_view UiScale = "UiScale";
    // int: 1 draws the on-screen controls and the hold ring in strong colours; 0.
    static constexpr std::string_view HighContrast = "HighContrast";
    // int 60 .. 160: percent of the follow camera's distance behind and height above the tractor; 100.
    static constexpr std::string_view CameraDistance = "CameraDistance";
    static constexpr std::string_view CameraHeight = "CameraHeight";
    // int: 1 looks straight down on the tractor in parking levels; 0.
    static constexpr std::string_view ParkingTopView = "ParkingTopView";
    // int: where the player's best run of a finished level drives along as a ghost: 0 nowhere,
    // 1 in parking levels, 2 in every level; 1.
    static constexpr std::string_view Ghost = "Ghost";
    // int: 1 fullscreen; 0.
    static constexpr std::string_view Fullscreen = "Fullscreen";
    // int: 0 writes no analytics event; 1.
    static constexpr std::string_view AnalyticsEnabled = "AnalyticsEnabled";
    // The player's steering (see SteeringTuning), each read as its default when absent or out of
    // range. int 50 .. 200: percent sensitivity of the joystick, the wheel and tilt; 100.
    static constexpr std::string_view SteerSensitivityJoystick = "SteerSensitivityJoystick";
    static constexpr std::string_view SteerSensitivityWheel = "SteerSensitivityWheel";
    static constexpr std::string_view SteerSensitivityTilt = "SteerSensitivityTilt";
    // int 0 .. 50: percent of their travel that counts as straight; 10 (joystick), 0, 0.
    static constexpr std::string_view SteerDeadZoneJoystick = "SteerDeadZoneJoystick";
    static constexpr std::string_view SteerDeadZoneWheel = "SteerDeadZoneWheel";
    static constexpr std::string_view SteerDeadZoneTilt = "SteerDeadZoneTilt";
    // int -800 .. 800: thousandths of full tilt at which the device is held for straight; 0.
    static constexpr std::string_view TiltCentre = "TiltCentre";
    // int: 1 the joystick, the wheel and tilt steer the other way round; 0.
    static constexpr std::string_view InvertSteer = "InvertSteer";
    // int: whole hours the daily-reward test controls add to the clock; 0 in normal play.
    static constexpr std::string_view DebugTime = "DebugTime";
    // text: never written; the star displays read it for a debug line only.
    static constexpr std::string_view StarText = "Star";

    // int, 1 to 3: stars of the latest completion of career level `level` ("Star7").
    static std::string Star(int level);
    // int, 1 to 3: stars of the latest completion of parking level `level` ("Starx7").
    static std::string Starx(int level);
    // int: 0 locked, any other value owned (1 bought, 2 to 4 milestone, 5 first Play) ("farmTractor0").
    static std::string farmTractor(int tractorIndex);
    // int: 1 when house `houseIndex` is owned ("HOUSE0").
    static std::string HOUSE(int houseIndex);
    // text: the key (by its InputNames name) bound to an action, in its first or second slot
    // ("KeyDrive", "KeyDrive2"); absent: the default.
    static std::string KeyBinding(std::string_view actionName, int slot);
    // text: the controller control bound to an action ("PadDrive"); absent: the default.
    static std::string PadBinding(std::string_view actionName);
};

}  // namespace furrow
