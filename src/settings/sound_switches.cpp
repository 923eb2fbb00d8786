/*
 * Answers whether music and sound are on by reading the prefs store at each call, so a changed
 * switch counts from the next call.
 */
#include "settings/sound_switches.h"

#include "platform/prefs/prefs_store.h"
#include "progress/prefs_keys.h"

namespace furrow {

namespace {

constexpr int kOff = 1;

}  // namespace

bool SoundSwitches::MusicOn(const PrefsStore& store) {
    return store.GetInt(PrefsKeys::music) != kOff;
}

bool SoundSwitches::SoundOn(const PrefsStore& store) {
    return store.GetInt(PrefsKeys::sound) != kOff;
}

}  // namespace furrow
