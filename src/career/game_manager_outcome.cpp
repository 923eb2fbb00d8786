// Completion, failure, stars, milestones, the doubled reward, the bonus completion and the house
// purchase of the career controller.
#include <string>

#include "career/game_manager_script.h"
#include "career/house_cam_mover.h"
#include "career/lvl_data.h"
#include "game/list_entry.h"
#include "game/star_tier.h"
#include "menus/level_manager.h"
#include "menus/tractor_selection.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_batch.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "progress/cash.h"
#include "progress/prefs_keys.h"
#include "progress/unlock_rule.h"

namespace furrow {

namespace {

constexpr int kCompletionCredit = 1000;
constexpr int kBaseEarning = 500;
constexpr int kLevelEarning = 500;
constexpr int kBonusEarning = 200;
constexpr int kBonusCredit = 700;
// Seconds of scaled time from a milestone to its pop-up.
constexpr double kPopUpDelay = 2.5;
// Seconds over which the cash left after the house purchase counts in.
constexpr double kHouseRevealSeconds = 0.4;
// The unlock progress display is shown below this level.
constexpr int kLastProgressLevel = 15;
constexpr float kUnlockProgressFill = 0.3f;

TextRevealOptions ScrambledNumerals() {
    TextRevealOptions options;
    options.richText = true;
    options.scramble = ScrambleMode::Numerals;
    return options;
}

// The level at which the next tractor unlocks, shown on the levels just after a milestone.
void ShowNextUnlockLevel(int level, TextLabel& label) {
    if (level == 6) {
        label.text = "11";
    } else if (level == 11) {
        label.text = "16";
    }
}

}  // namespace

void GameManagerScript::ApplyStarTier() {
    const float percentUsed = currentTime / LvlData::instance->levelTime * 100;
    const StarTier tier = StarTier::ForShareUsed(percentUsed);
    starsAchieved = tier.stars;
    levelReward = tier.reward;
}

void GameManagerScript::LevelCompleted() {
    // A level ends once: a trigger reached while a failure waits for its panel, or a second goal
    // reached after the first, would pay again and show two outcomes.
    if (LevelEnded()) {
        return;
    }
    BeginCompletion();
    tractorJoyStick->SetActive(false);
    earning = kBaseEarning;
    earninglvl = kLevelEarning;
    totalEarning = kCompletionCredit;
    GetLog().Info("Level is Completed");
    SendProgression(ProgressionStatus::Completed);
    // The cash, the next level and the stars of a completion are kept together or not at all.
    const PrefsBatch completion(GetEngine().System<PrefsStore>());
    totalEarning = Cash::Credit(GetEngine().System<PrefsStore>(), PrefsKeys::Earning, totalEarning);
    UpdateNextLevelUnlock();
    ApplyStarTier();
    UpdateStarDisplay();
    isLevelCompleted = true;
    UpdateStarsLevel();
}

void GameManagerScript::UpdateNextLevelUnlock() {
    UnlockRule::CompleteCareerLevel(GetEngine().System<PrefsStore>(), currentLevelNo);
}

void GameManagerScript::UpdateStarsLevel() {
    GetEngine().System<PrefsStore>().SetInt(PrefsKeys::Star(LevelManager::levelNumber), starsAchieved);
}

void GameManagerScript::LevelCompleteAnimations() {
    backGroundMusic->SetActive(false);
    PlayOutcomeSound(true);
    StartRoutine("WaitLevelComplete", WaitLevelComplete());
}

Routine GameManagerScript::WaitLevelComplete() {
    co_await WaitRealSeconds{levelCompleteTime};
    if (activeTractor) {
        FreezeActiveTractor();
    }
    levelCompletePanel->SetActive(true);
    if (activeTractor) {
        activeTractor->SetActive(false);
    }
    // The two amounts that were paid, which add up to the cash the completion gave; the star
    // tier's reward is not paid, so it is not shown as if it were.
    RevealPaidAmounts(earning, earninglvl, "");

    if (currentLevelNo < kLastProgressLevel) {
        UnlockProgressImage->SetActive(true);
        UnlockTruckProgress->SetFillAmount(kUnlockProgressFill);
        levelNoText->text = std::to_string(currentLevelNo);
        ShowNextUnlockLevel(currentLevelNo, *totalLvlToUnlockTractor);
    } else {
        UnlockProgressImage->SetActive(false);
    }

    struct Milestone {
        int level;
        const char* popUp;
        int tractorIndex;
    };
    const Milestone milestones[] = {{FirstUnlock, "TractorUnlockedTwo", 1},
                                    {SecondUnlock, "TractorUnlockedThree", 2},
                                    {ThirdUnlock, "TractorUnlockedFour", 3}};
    for (const Milestone& milestone : milestones) {
        if (milestone.level != currentLevelNo) {
            continue;
        }
        DelayedCall(milestone.popUp, kPopUpDelay);
        TractorSelection::tractorIndex = milestone.tractorIndex;
        PrefsStore& store = GetEngine().System<PrefsStore>();
        // Stored values 2 to 4 record which milestone unlocked the tractor.
        {
            const PrefsBatch unlock(store);
            store.SetInt(PrefsKeys::SelectedTractor, milestone.tractorIndex + 1);
            store.SetInt(PrefsKeys::farmTractor(TractorSelection::tractorIndex), milestone.tractorIndex + 1);
        }
        UnlockProgressImage->SetActive(false);
        UnlockTruckProgress->SetFillAmount(0);
        break;
    }
}

void GameManagerScript::FreezeActiveTractor() {
    if (Rigidbody* body = activeTractor->GetComponent<Rigidbody>()) {
        body->FreezeAll();
    }
}

void GameManagerScript::TractorUnlockedTwo() {
    ListEntry(UnlockTractorPopUps, "UnlockTractorPopUps", 0)->SetActive(true);
}

void GameManagerScript::TractorUnlockedThree() {
    ListEntry(UnlockTractorPopUps, "UnlockTractorPopUps", 1)->SetActive(true);
}

void GameManagerScript::TractorUnlockedFour() {
    ListEntry(UnlockTractorPopUps, "UnlockTractorPopUps", 2)->SetActive(true);
}

void GameManagerScript::GameFailed() {
    if (LevelEnded()) {
        return;
    }
    tractorJoyStick->SetActive(false);
    FailLevel();
}

int GameManagerScript::DoubledRewardAmount() const {
    return earning + earninglvl + kCompletionCredit;
}

SceneObject& GameManagerScript::RewardWarningAnimation() const {
    return *warningTxt;
}

void GameManagerScript::BonusCompleted() {
    if (LevelEnded()) {
        return;
    }
    isTimerOn = false;
    backGroundMusic->SetActive(false);
    PlayOutcomeSound(true);
    bonusPanel->SetActive(true);
    bonusRewardTxt->text = std::to_string(bonusCounter);
    earning = kBonusEarning;
    earninglvl = kLevelEarning;
    totalEarning = kBonusCredit;
    PrefsStore& store = GetEngine().System<PrefsStore>();
    // The cash, stars, next level and milestone tractor of the run are kept together.
    const PrefsBatch completion(store);
    totalEarning = Cash::Credit(store, PrefsKeys::Earning, totalEarning);
    FreezeActiveTractor();
    SendProgression(ProgressionStatus::Completed);
    ApplyStarTier();
    UpdateStarDisplay();
    isLevelCompleted = true;
    UpdateStarsLevel();
    UpdateNextLevelUnlock();
    ShowNextUnlockLevel(currentLevelNo, *totalLvlToUnlockTractor);
    if (currentLevelNo == SecondUnlock) {
        DelayedCall("TractorUnlockedThree", kPopUpDelay);
        TractorSelection::tractorIndex = 2;
        store.SetInt(PrefsKeys::SelectedTractor, 3);
        store.SetInt(PrefsKeys::farmTractor(2), 3);
        UnlockProgressImage->SetActive(false);
        UnlockTruckProgress->SetFillAmount(0);
    }
}

void GameManagerScript::BuyHouse() {
    // Between the time-out and the failure panel the button is still on screen: a house bought
    // then would be paid and owned for a level that failed, and level 20 could never be won again.
    if (LevelEnded()) {
        return;
    }
    PrefsStore& store = GetEngine().System<PrefsStore>();
    const std::string houseKey = PrefsKeys::HOUSE(houseIndex);
    const int price = ListEntry(HousePrice, "HousePrice", houseIndex);
    // The price, the house and the completion it brings are kept together.
    const PrefsBatch purchase(store);
    if (store.GetInt(houseKey) != 0 || !Cash::TrySpend(store, price)) {
        insufficientPanel->SetActive(true);
        return;
    }
    store.SetInt(houseKey, 1);
    const std::string cash = std::to_string(Cash::Stored(store));
    finalScoreText->text = cash;
    Tween::Text(*this, *finalScoreText, cash, kHouseRevealSeconds, ScrambledNumerals());
    HouseCamMover::instance->HouseBuyBtn->SetActive(false);
    LevelCompleted();
}

}  // namespace furrow
