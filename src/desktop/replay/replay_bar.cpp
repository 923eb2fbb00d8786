/*
 * Lays out a row of buttons and a progress track on a canvas of its own and turns clicks on them
 * into Action values for a callback. Build creates the objects and keeps references to the parts
 * that change later. Show rewrites those parts from the state it is handed, so the bar stores no
 * playback state that could drift from its owner's. Click and Covers share one hit test over the
 * whole scene and then ask whether the object hit belongs to the bar.
 */
#include "desktop/replay/replay_bar.h"

#include <algorithm>
#include <cstdio>

#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_raycaster.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

namespace {

constexpr Color kStrip{0.08f, 0.09f, 0.10f, 0.82f};
constexpr Color kButton{0.22f, 0.24f, 0.27f, 1};
constexpr Color kChosen{0.96f, 0.66f, 0.18f, 1};
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kTrack{0.30f, 0.32f, 0.35f, 1};
// Below the on-screen controls (their pedals end 40 px above the screen's foot), which a replay
// shows as they were.
constexpr float kHeight = 40;
// Centred in the 40 of the bar, this leaves 4 above and 4 below.
constexpr float kButtonHeight = 32;
constexpr float kTrackWidth = 420;

}  // namespace

void ReplayBar::Build(Scene& scene, std::function<void(Action)> act) {
    act_ = std::move(act);
    // Entries of an earlier bar must go, or Click and Show would walk them along with the new
    // ones.
    buttons_.clear();
    SceneObject& root = scene.CreateObject("ReplayBar");
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    root_ = root;
    SceneObject& bar = UiBuilder::Pinned(root, "bar", {0.5f, 1}, {1280, kHeight});
    UiBuilder::Paint(bar, kStrip, "square", true);
    // The running left edge of the next item: pause at 16, speeds from 96 in steps of 80, restart
    // at 424, free camera at 504, track at 600, and the label at 1036, which leaves it 228 wide.
    float x = 16;
    AddButton(bar, Action::TogglePause, "II", x, 64);
    x += 80;
    const char* speeds[] = {"0.5\u00d7", "1\u00d7", "2\u00d7", "4\u00d7"};
    const Action speedActions[] = {Action::Slowest, Action::Normal, Action::Fast, Action::Fastest};
    for (int i = 0; i < 4; ++i) {
        AddButton(bar, speedActions[i], speeds[i], x, 72);
        x += 80;
    }
    x += 8;
    AddButton(bar, Action::Restart, "|<", x, 64);
    x += 80;
    AddButton(bar, Action::FreeCamera, "\u2190\u2192", x, 64);
    x += 96;
    SceneObject& track = UiBuilder::Placed(bar, "track", x, (kHeight - 10) / 2, kTrackWidth, 10);
    UiBuilder::Paint(track, kTrack, "square");
    // Starts with no width; Show widens it with the share played.
    SceneObject& fill = UiBuilder::Placed(track, "fill", 0, 0, 0, 10);
    UiBuilder::Paint(fill, kChosen, "square");
    progressFill_ = fill;
    x += kTrackWidth + 16;
    progressLabel_ = UiBuilder::Write(
        UiBuilder::Placed(bar, "progress", x, (kHeight - kButtonHeight) / 2, 1280 - x - 16, kButtonHeight), "", 20,
        kInk);
}

void ReplayBar::Remove(Scene& scene) {
    if (SceneObject* root = root_.Get()) {
        scene.Destroy(*root);
    }
    // With the root and the buttons forgotten, Click and Covers answer false until the next Build.
    root_ = Ref<SceneObject>();
    buttons_.clear();
}

bool ReplayBar::Covers(Scene& scene, Vec2 point, Vec2 screenSize) const {
    const UiHit hit = UiRaycaster::HitTest(scene, point, screenSize);
    return hit.object != nullptr && root_.Get() != nullptr && root_->IsAncestorOf(*hit.object);
}

bool ReplayBar::Click(Scene& scene, Vec2 point, Vec2 screenSize) {
    const UiHit hit = UiRaycaster::HitTest(scene, point, screenSize);
    for (const BarButton& button : buttons_) {
        if (hit.object != nullptr && button.object.Get() == hit.object) {
            // The callback runs inside the loop over buttons_, so it must not call Build or
            // Remove, which clear that list.
            act_(button.action);
            return true;
        }
    }
    // A click on the strip between buttons does nothing but still counts as the bar's.
    return hit.object != nullptr && root_.Get() != nullptr && root_->IsAncestorOf(*hit.object);
}

void ReplayBar::Show(bool paused, float speed, bool freeCamera, float playedShare, bool playedOut) {
    if (TextLabel* label = pauseLabel_.Get()) {
        label->text = paused ? ">" : "II";
    }
    for (const BarButton& button : buttons_) {
        SceneObject* object = button.object.Get();
        Image* image = object != nullptr ? object->GetComponent<Image>() : nullptr;
        if (image == nullptr) {
            continue;
        }
        bool chosen = button.action == Action::FreeCamera && freeCamera;
        // Slowest is 1 in the enum, so the speeds give 0 to 3, while pause gives -1 and restart
        // and the free camera give 4 and 5, outside the table.
        const int index = static_cast<int>(button.action) - static_cast<int>(Action::Slowest);
        if (index >= 0 && index < 4) {
            // Exact comparison works as long as the caller takes its speed from kSpeeds.
            chosen = kSpeeds[index] == speed;
        }
        image->color = chosen ? kChosen : kButton;
    }
    const float share = std::clamp(playedShare, 0.0f, 1.0f);
    if (SceneObject* fill = progressFill_.Get()) {
        if (UiRect* rect = fill->GetComponent<UiRect>()) {
            rect->size.x = kTrackWidth * share;
        }
    }
    if (TextLabel* label = progressLabel_.Get()) {
        char text[32];
        // The cast cuts off decimals: a share of 0.999 reads 99%, and 100% needs the full share.
        std::snprintf(text, sizeof text, "%s%d%%", playedOut ? "\u2714 " : "", static_cast<int>(share * 100));
        label->text = text;
    }
}

void ReplayBar::AddButton(SceneObject& bar, Action action, const std::string& symbol, float x, float width) {
    SceneObject& object = UiBuilder::Placed(bar, "ReplayButton" + std::to_string(static_cast<int>(action)), x,
                                            (kHeight - kButtonHeight) / 2, width, kButtonHeight);
    UiBuilder::Paint(object, kButton, "", true);
    object.AddComponent<Button>();
    TextLabel& label = UiBuilder::Write(UiBuilder::Stretched(object, "label"), symbol, 22, kInk);
    // Of the button labels only this one changes after Build, so only it is remembered.
    if (action == Action::TogglePause) {
        pauseLabel_ = label;
    }
    buttons_.push_back({action, Ref<SceneObject>(object)});
}

}  // namespace furrow
