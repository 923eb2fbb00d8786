#pragma once

#include "menus/star_row.h"
#include "platform/type_builder.h"

namespace furrow {

// The star row of a parking level button: "Starx" + LevelNumber, shown while the level is open
// ("UnlockedLevelParking").
class StarManager : public StarRow {
public:
    static void Describe(TypeBuilder<StarManager>& type);

private:
    LevelListKeys Keys() const override;
};

}  // namespace furrow
