#include "game/game_types.h"

#include "platform/type_registry.h"

namespace furrow {

void RegisterGameTypes(TypeRegistry& registry) {
    // One line per game component type, grouped by room.
    (void)registry;
}

}  // namespace furrow
