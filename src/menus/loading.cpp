/*
 * Runs one background load behind a closed gate and opens the gate when the load is ready. OnStart
 * starts the load and keeps its handle in `asyncOp`, so it has to run before OnFrame. OnFrame
 * polls that handle, copies its progress to the bar and the text, and ends the polling on failure.
 */
#include "menus/loading.h"

#include <string>

#include "game/game_texts.h"
#include "menus/general_number.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scenes/scene_loader.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace furrow {

namespace {
// The loader holds a gated load here; from this value on the scene is prepared and may come in.
constexpr float kReadyProgress = 0.9f;
}  // namespace

void Loading::Describe(TypeBuilder<Loading>& type) {
    type.Field("progress", &Loading::progress).Required();
    type.Field("loadingText", &Loading::loadingText).Required();
    type.Field("sceneNo", &Loading::sceneNo);
}

void Loading::OnStart() {
    asyncOp = GetEngine().System<SceneLoader>().LoadSceneAsync(sceneNo);
    // Without this the scene could come in as soon as it is loaded, without waiting for OnFrame.
    asyncOp.SetAllowActivation(false);
}

void Loading::OnFrame() {
    if (asyncOp.Failed()) {
        GetLog().Error("[menus] " + Path() + ": the scene at sceneNo " + std::to_string(sceneNo) +
                       " did not load; the loading screen stays");
        loadingText->text = GetEngine().Strings().Text(GameTexts::loadingFailed);
        // Ends the frame calls, so the error is not logged again and the failure text is not
        // overwritten.
        SetEnabled(false);
        return;
    }
    const float value = asyncOp.Progress();
    progress->SetValue(value);
    loadingText->text = GeneralNumber(value * 100.0f);
    if (value < kReadyProgress) {
        GetLog().Debug(GeneralNumber(value));
    } else {
        asyncOp.SetAllowActivation(true);
    }
}

}  // namespace furrow
