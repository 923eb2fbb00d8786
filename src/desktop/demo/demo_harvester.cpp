#include "desktop/demo/demo_harvester.h"

#include <cstdio>

#include "platform/audio/audio_source.h"
#include "platform/engine.h"

namespace furrow {

namespace {
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}
}  // namespace

void DemoHarvester::Describe(TypeBuilder<DemoHarvester>& type) {
    type.Field("speed", &DemoHarvester::speed);
    type.Field("reach", &DemoHarvester::reach);
    type.Field("row", &DemoHarvester::row).Required();
    type.Operation("ReportRow", &DemoHarvester::ReportRow);
}

void DemoHarvester::OnStart() {
    GetLog().Info(Object().Name() + " starts its engine");
    StartRoutine("WaitEngineWarm", WaitEngineWarm());
}

void DemoHarvester::OnFrame() {
    if (!driving_) {
        return;
    }
    SceneObject& tractor = Object();
    tractor.SetPosition(tractor.Position() + Vec3(0, 0, -speed * static_cast<float>(GetTime().deltaTime)));
    for (int i = 0; i < row->ChildCount(); ++i) {
        SceneObject& crop = row->Child(i);
        if (crop.ActiveSelf() && crop.Position().z >= tractor.Position().z - reach) {
            crop.SetActive(false);
            ++cut_;
            if (AudioSource* sound = tractor.GetComponent<AudioSource>()) {
                sound->PlayOneShot("crop_cut", 0.5f);
            }
            GetLog().Info(tractor.Name() + " cut " + crop.Name() + " at " + Seconds(GetTime().time));
        }
    }
    if (cut_ == row->ChildCount()) {
        driving_ = false;
        DelayedCall("ReportRow", 0.5);
    }
}

void DemoHarvester::ReportRow() {
    GetLog().Info(Object().Name() + " finished " + row->Name() + ": " + std::to_string(cut_) + " crops in " +
                  Seconds(GetTime().time));
}

Routine DemoHarvester::WaitEngineWarm() {
    co_await WaitSeconds{1.0};
    GetLog().Info(Object().Name() + " drives off at " + Seconds(GetTime().time));
    driving_ = true;
}

}  // namespace furrow
