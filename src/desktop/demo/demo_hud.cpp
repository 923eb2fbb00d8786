/*
 * Polls the harvester every frame and turns its state into the fuel ring, progress bar and texts,
 * while the button operations show or hide the pause panel and stop or restart game time. The
 * ring's own fill is the only record of fuel. The bar and texts are rewritten only when the cut
 * count changes.
 */
#include "desktop/demo/demo_hud.h"

#include <algorithm>

#include "desktop/app/desktop_texts.h"
#include "desktop/demo/demo_harvester.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"

namespace furrow {

void DemoHud::Describe(TypeBuilder<DemoHud>& type) {
    type.Field("harvester", &DemoHud::harvester).Required();
    type.Field("progressBar", &DemoHud::progressBar).Required();
    type.Field("progressText", &DemoHud::progressText).Required();
    type.Field("cashText", &DemoHud::cashText).Required();
    type.Field("fuelRing", &DemoHud::fuelRing).Required();
    type.Field("pausePanel", &DemoHud::pausePanel).Required();
    type.Field("music", &DemoHud::music);
    type.Field("musicToggle", &DemoHud::musicToggle);
    type.Field("cropPrice", &DemoHud::cropPrice);
    type.Field("tankSeconds", &DemoHud::tankSeconds);
    type.Operation("PauseButton", &DemoHud::PauseButton);
    type.Operation("ResumeButton", &DemoHud::ResumeButton);
    type.Operation("HornButton", &DemoHud::HornButton);
}

void DemoHud::OnStart() {
    pausePanel->SetActive(false);
    if (musicToggle && music) {
        // The toggle says whether music is on, so mute takes the opposite value.
        musicToggle->onValueChanged.AddListener(*this, [this](bool on) { music->mute = !on; });
    }
}

void DemoHud::OnFrame() {
    if (harvester->Driving()) {
        // With tankSeconds at 60, a frame of 1/60 s takes 1/3600 off the ring, which stops at 0.
        fuelRing->SetFillAmount(
            std::max(0.0f, fuelRing->FillAmount() - static_cast<float>(GetTime().deltaTime) / tankSeconds));
    }
    const int cut = harvester->CutCount();
    // shownCut_ starts at -1, so the first frame fills in the texts even with nothing cut.
    if (cut == shownCut_) {
        return;
    }
    shownCut_ = cut;
    // At least 1, so a missing or empty row does not give the bar a zero range.
    progressBar->maxValue = static_cast<float>(std::max(1, harvester->RowSize()));
    progressBar->SetValue(static_cast<float>(cut));
    const StringTable& strings = GetEngine().Strings();
    progressText->text = strings.Format(DesktopTexts::demoProgress, {cut, harvester->RowSize()});
    // Cash starts from 1000: three crops at 25 show 1075.
    cashText->text = strings.Format(DesktopTexts::demoCash, {1000 + cut * cropPrice});
}

void DemoHud::PauseButton() {
    pausePanel->SetActive(true);
    GetTime().timeScale = 0;
}

void DemoHud::ResumeButton() {
    pausePanel->SetActive(false);
    GetTime().timeScale = 1;
}

void DemoHud::HornButton() {
    if (music) {
        music->PlayOneShot("cash");
    }
}

}  // namespace furrow
