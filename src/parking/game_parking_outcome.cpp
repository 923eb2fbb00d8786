// Lives, failure, completion, stars and the doubled reward of the parking controller.
//
// A level ends once. A hit or time-out after completion would spend a life or fail a level already
// won, and leaving and re-entering the spot after completion (before the tractor is hidden) would
// pay a second time; so once the level is completed or failed, further hits and holds do nothing.
#include <string>

#include "game/star_tier.h"
#include "menus/level_parking_manager.h"
#include "parking/game_parking_controller.h"
#include "parking/lvl_parking_info.h"
#include "platform/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_batch.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text_label.h"
#include "progress/cash.h"
#include "progress/prefs_keys.h"
#include "progress/unlock_rule.h"

namespace furrow {

namespace {

constexpr int kBaseEarning = 500;
constexpr int kDoubleRewardBonus = 1000;

}  // namespace

void GameParkingController::GameFailed() {
    if (LevelEnded()) {
        return;
    }
    // Nothing starts the clock again: after the first lost life the level can no longer time out.
    isTimerOn = false;
    if (life >= 1) {
        --life;
        ++lifeCounter;
        lifeTxt->text = std::to_string(life);
        return;
    }
    FailLevel();
}

void GameParkingController::LevelCompleted() {
    if (LevelEnded()) {
        return;
    }
    BeginCompletion();
    earning = kBaseEarning;
    earninglvl = kBaseEarning;
    // The scene value of levelReward: the star tier replaces it only below.
    paidLevelReward_ = levelReward;
    totalEarning = levelReward + kBaseEarning;
    SendProgression(ProgressionStatus::Completed, "env_2");
    PrefsStore& store = GetEngine().System<PrefsStore>();
    // The result, the cash, the next level and the stars of a completion are kept together.
    const PrefsBatch completion(store);
    store.SetString(PrefsKeys::GameOver, "LevelComplete");
    totalEarning = Cash::Credit(store, PrefsKeys::ParkingCash, totalEarning);
    UpdateNextLevelUnlock();
    ApplyStarTier();
    UpdateStarDisplay();
    UpdateStarsLevel();
}

void GameParkingController::ApplyStarTier() {
    const float percentUsed = currentTime / LvlParkingInfo::instance->levelTime * 100;
    const StarTier tier = StarTier::ForShareUsed(percentUsed);
    starsAchieved = tier.stars;
    levelReward = tier.reward;
}

void GameParkingController::UpdateNextLevelUnlock() {
    UnlockRule::CompleteParkingLevel(GetEngine().System<PrefsStore>(), currentLevelNo);
}

void GameParkingController::UpdateStarDisplay() {
    star1->SetActive(starsAchieved > 0);
    star2->SetActive(starsAchieved > 1);
    star3->SetActive(starsAchieved > 2);
}

void GameParkingController::UpdateStarsLevel() {
    GetEngine().System<PrefsStore>().SetInt(PrefsKeys::Starx(LevelParkingManager::levelNumber),
                                            starsAchieved);
}

void GameParkingController::LevelCompleteAnimations() {
    backGroundMusic->SetActive(false);
    PlayOutcomeSound(true);
    StartRoutine("WaitLevelComplete", WaitLevelComplete());
}

Routine GameParkingController::WaitLevelComplete() {
    co_await WaitRealSeconds{levelCompleteTime};
    if (Rigidbody* body = activeTractor->GetComponent<Rigidbody>()) {
        body->FreezeAll();
    }
    levelCompletePanel->SetActive(true);
    activeTractor->SetActive(false);
    // The two amounts that were paid, which add up to the cash the completion gave.
    RevealPaidAmounts(paidLevelReward_, earninglvl, "00");
}

int GameParkingController::DoubledRewardAmount() const {
    return earning + levelReward + kDoubleRewardBonus;
}

SceneObject& GameParkingController::RewardWarningAnimation() const {
    return *warningobject;
}

}  // namespace furrow
