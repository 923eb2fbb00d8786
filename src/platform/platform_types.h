#pragma once

namespace furrow {

class TypeRegistry;

// Adds every component type of the engine layer (UI controls, colliders, renderers, ...) so that
// scene files can name them. Called by the engine when it is made.
void RegisterPlatformTypes(TypeRegistry& registry);

}  // namespace furrow
