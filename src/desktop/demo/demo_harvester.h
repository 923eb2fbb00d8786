#pragma once

#include <string>

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

// The headless demo's tractor: drives along its row at `speed` metres per second, cuts every
// crop it passes, and reports the finished row after a short delay.
class DemoHarvester : public Component {
public:
    float speed = 4.0f;
    Ref<SceneObject> row;

    static void Describe(TypeBuilder<DemoHarvester>& type);

protected:
    void OnStart() override;
    void OnFrame() override;

public:
    void ReportRow();

private:
    Routine WaitEngineWarm();

    int cut_ = 0;
    bool driving_ = false;
};

}  // namespace furrow
