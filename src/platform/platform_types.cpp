#include "platform/platform_types.h"

#include "platform/type_registry.h"

namespace furrow {

void RegisterPlatformTypes(TypeRegistry& registry) {
    // One line per engine component type, grouped by folder.
    (void)registry;
}

}  // namespace furrow
