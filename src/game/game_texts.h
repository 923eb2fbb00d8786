#pragma once

#include "platform/text/text_key.h"

namespace furrow {

// The texts that the game's code writes into labels (the scenes name their own texts by key).
struct GameTexts {
    // After a parking clock's whole seconds, with no blank before it.
    static constexpr TextKey parkingSeconds{"parking.seconds"};
    static constexpr TextKey loadingFailed{"loading.failed"};

    // {0}: the day of the calendar.
    static constexpr TextKey dailyDay{"daily.day", 1};
    // {0}: the amount, {1}: its unit.
    static constexpr TextKey dailyYouGot{"daily.youGot", 2};
    static constexpr TextKey dailyClaimReady{"daily.claimReady"};
    // {0}: the countdown, hh:mm:ss.
    static constexpr TextKey dailyComeBackIn{"daily.comeBackIn", 1};

    // {0}: the file name the damaged store was kept under.
    static constexpr TextKey saveRestoredFromBackup{"save.restoredFromBackup", 1};
    static constexpr TextKey saveStartedFresh{"save.startedFresh", 1};
    // {0}: the store's file name.
    static constexpr TextKey saveUnreadable{"save.unreadable", 1};
    static constexpr TextKey saveNewerVersion{"save.newerVersion"};
    // {0}: why, one of the three below.
    static constexpr TextKey saveNotSaving{"save.notSaving", 1};
    static constexpr TextKey saveNoDataFolder{"save.noDataFolder"};
    static constexpr TextKey saveDiskFull{"save.diskFull"};
    // {0}: the data folder.
    static constexpr TextKey saveCannotWrite{"save.cannotWrite", 1};

    // The Controls page: the actions, the "press a key" prompt ({0}: the action) and why a binding
    // was refused ({0}: the key or button, {1}: the action that has it).
    static constexpr TextKey controlsDrive{"controls.drive"};
    static constexpr TextKey controlsBrake{"controls.brake"};
    static constexpr TextKey controlsSteerLeft{"controls.steerLeft"};
    static constexpr TextKey controlsSteerRight{"controls.steerRight"};
    static constexpr TextKey controlsPause{"controls.pause"};
    static constexpr TextKey controlsCamera{"controls.camera"};
    static constexpr TextKey controlsPressKey{"controls.pressKey", 1};
    static constexpr TextKey controlsPressButton{"controls.pressButton", 1};
    static constexpr TextKey controlsAlreadyBound{"controls.alreadyBound", 2};
    static constexpr TextKey controlsKeptForMenus{"controls.keptForMenus", 1};
    // Two keys of one action in the controls help: "W or Up".
    static constexpr TextKey controlsKeysOr{"controls.keysOr", 2};

    static constexpr TextKey all[] = {parkingSeconds,
                                      loadingFailed,
                                      dailyDay,
                                      dailyYouGot,
                                      dailyClaimReady,
                                      dailyComeBackIn,
                                      saveRestoredFromBackup,
                                      saveStartedFresh,
                                      saveUnreadable,
                                      saveNewerVersion,
                                      saveNotSaving,
                                      saveNoDataFolder,
                                      saveDiskFull,
                                      saveCannotWrite,
                                      controlsDrive,
                                      controlsBrake,
                                      controlsSteerLeft,
                                      controlsSteerRight,
                                      controlsPause,
                                      controlsCamera,
                                      controlsPressKey,
                                      controlsPressButton,
                                      controlsAlreadyBound,
                                      controlsKeptForMenus,
                                      controlsKeysOr};
};

}  // namespace furrow
