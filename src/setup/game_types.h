#pragma once

namespace furrow {

class TypeRegistry;

// Adds every component type of the game (career, parking, menus, settings, monetization,
// cosmetics) so that scene files can name them. Called at start-up by the game and by the tools
// that check scenes.
void RegisterGameTypes(TypeRegistry& registry);

}  // namespace furrow
