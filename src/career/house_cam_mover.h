#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// The two viewpoints of the house for sale and the buttons of the house level.
class HouseCamMover : public Component {
public:
    static inline Ref<HouseCamMover> instance;

    // Entries 0 and 1 are the viewpoint cameras.
    std::vector<Ref<SceneObject>> HouseCams;
    int HouseCount = 0;
    Ref<SceneObject> LeftArow;
    Ref<SceneObject> RightArow;
    Ref<SceneObject> HouseBuyBtn;

    static void Describe(TypeBuilder<HouseCamMover>& type);

protected:
    void OnCreate() override;

public:
    void NextPoint();
    void PreviousPoint();
};

}  // namespace furrow
