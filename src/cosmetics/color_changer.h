#pragma once

#include <vector>

#include "cosmetics/material_data.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

// Paints the model on its object in the material set of the tractor the player drives
// (TractorSelection::tractorIndex), once, when the model is first shown: painting as it is created
// rather than in the next start phase keeps a model switched on in the middle of a frame (a level
// object) from being drawn for a frame in its authored paint. A tractor chosen later shows from
// the next load of the scene. An empty set leaves the model as authored.
class ColorChanger : public Component {
public:
    static inline Ref<ColorChanger> instance;

    // The set of tractor i at entry i.
    std::vector<Ref<MaterialData>> mats;

    static void Describe(TypeBuilder<ColorChanger>& type);

protected:
    void OnCreate() override;

private:
    void Paint();
};

}  // namespace furrow
