#pragma once

#include <string>

#include "platform/component.h"
#include "platform/scene_object.h"
#include "platform/type_builder.h"

namespace furrow {

class VehicleController;

// The demo's tractor driver: after warming up its engine it drives along its row at `speed`
// metres per second on autopilot, until the player takes the wheel with a driving key (W/S/A/D,
// arrows) or an on-screen control; from then on they drive through the VehicleController. Every crop the
// tractor drives into is cut (with the cutting sound when the tractor has an AudioSource), and the finished
// row is reported after a short delay.
class DemoHarvester : public Component {
public:
    float speed = 4.0f;
    Ref<SceneObject> row;

    static void Describe(TypeBuilder<DemoHarvester>& type);

protected:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;

public:
    void ReportRow();

    // Crops of the row cut so far.
    int CutCount() const { return rowCut_; }
    int RowSize() const { return row ? row->ChildCount() : 0; }
    bool Driving() const { return driving_; }
    bool OnAutopilot() const { return driving_ && !playerDriving_; }

private:
    Routine WaitEngineWarm();
    bool PlayerTookTheWheel() const;
    void Autopilot(VehicleController& controller);

    int rowCut_ = 0;
    bool driving_ = false;
    bool playerDriving_ = false;
};

}  // namespace furrow
