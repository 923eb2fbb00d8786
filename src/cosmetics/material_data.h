#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

// One tractor's material set as the scene sets it: a record with no behaviour, kept on an object
// of its own so that the sets are scene data like any other; a ColorChanger lists them by tractor.
class MaterialData : public Component {
public:
    // Material texts in the renderer's form (a built-in name or "#RRGGBB[/texture]"), one per
    // submesh, in order.
    std::vector<std::string> mats;

    static void Describe(TypeBuilder<MaterialData>& type) { type.Field("mats", &MaterialData::mats); }
};

}  // namespace furrow
