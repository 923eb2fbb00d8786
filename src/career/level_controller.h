#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// The connector objects of the field-work levels: one per level number (entry n - 1 for level n;
// entry 0 is also the sand tool's connector).
class LevelController : public Component {
public:
    static inline Ref<LevelController> Instance;

    std::vector<Ref<SceneObject>> Connectors;
    // The career level number, taken when the component is created.
    int levelNum = 0;

    static void Describe(TypeBuilder<LevelController>& type);

protected:
    void OnCreate() override;

public:
    void EnableConnectors();
};

}  // namespace furrow
