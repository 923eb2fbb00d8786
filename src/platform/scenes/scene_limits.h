#pragma once

#include <cstddef>

namespace furrow {

// Bounds that keep a hostile or broken scene file harmless: it is refused with an error before it
// can exhaust memory or the stack. The defaults leave ample room for the shipped scenes (the
// largest career field has a few thousand objects).
struct SceneLimits {
    // Bytes of one scene or prefab file; checked before parsing.
    std::size_t maxFileBytes = 16u << 20;
    // Levels of JSON arrays and objects; checked before parsing, since every later walk recurses
    // once per level.
    int maxDepth = 100;
    // Objects of one scene after prefabs and grids are expanded; checked while expanding.
    std::size_t maxObjects = 100000;
    // Prefabs inside prefabs (an instance of A in B in C is depth 3); also stops cycles.
    int maxPrefabNesting = 8;
    // Rows or columns of one grid.
    int maxGridSide = 1000;
};

}  // namespace furrow
