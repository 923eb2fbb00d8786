#pragma once

#include <vector>

#include "cosmetics/material_data.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

// Paints the model on its object in the material set of the tractor the player drives
// (TractorSelection::tractorIndex), once, before the model's first frame; a tractor chosen later
// shows from the next load of the scene. An empty set leaves the model as authored.
class ColorChanger : public Component {
public:
    static inline Ref<ColorChanger> instance;

    // The set of tractor i at entry i.
    std::vector<Ref<MaterialData>> mats;

    static void Describe(TypeBuilder<ColorChanger>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace furrow
