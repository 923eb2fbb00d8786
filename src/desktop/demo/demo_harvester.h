#pragma once

#include <string>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/type_builder.h"

namespace furrow {

// The demo's autopilot tractor: after warming up its engine it drives along its row at `speed`
// metres per second, cuts every crop it passes (with the cutting sound when the tractor has an
// AudioSource), and reports the finished row after a short delay.
class DemoHarvester : public Component {
public:
    float speed = 4.0f;
    // Metres ahead of the tractor's centre where its cutter takes the crops.
    float reach = 2.2f;
    Ref<SceneObject> row;

    static void Describe(TypeBuilder<DemoHarvester>& type);

protected:
    void OnStart() override;
    void OnFrame() override;

public:
    void ReportRow();

    int CutCount() const { return cut_; }
    int RowSize() const { return row ? row->ChildCount() : 0; }
    bool Driving() const { return driving_; }

private:
    Routine WaitEngineWarm();

    int cut_ = 0;
    bool driving_ = false;
};

}  // namespace furrow
