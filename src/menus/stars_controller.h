#pragma once

#include "menus/star_row.h"
#include "platform/type_builder.h"

namespace furrow {

// The star row of a career level button: "Star" + LevelNumber, shown while the level is open
// ("UnlockedLevel").
class StarsController : public StarRow {
public:
    static void Describe(TypeBuilder<StarsController>& type);

private:
    LevelListKeys Keys() const override;
};

}  // namespace furrow
