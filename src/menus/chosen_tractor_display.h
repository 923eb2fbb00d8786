#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// Shows, among display models of the six tractors, the one the player drives
// (TractorSelection::tractorIndex), each time its object is shown: the home menu stands the
// chosen tractor on the showroom spot. An index without a model shows none and is reported with
// the list and the index.
class ChosenTractorDisplay : public Component {
public:
    // Model of tractor i at entry i.
    std::vector<Ref<SceneObject>> models;

    static void Describe(TypeBuilder<ChosenTractorDisplay>& type);

protected:
    void OnEnable() override;
};

}  // namespace furrow
