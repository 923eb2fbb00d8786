#pragma once

namespace furrow {

class Component;
class SceneObject;

// The two trigger rows that both the tractor's work trigger and the bonus trigger apply to the
// same count (the controller's `levelsInfo`).
class WorkRows {
public:
    // A bonus coin: out of play, hidden, a copy of `cashVFX` at the coin (also when the count is
    // already past the target), cash sound and 10 bonus points when counted, the bonus completion
    // when the count reaches the target.
    static void CollectBonus(Component& owner, SceneObject& coin, const SceneObject& cashVFX);
    // The sand tool: out of play, hidden, the first connector on; completes the level when the
    // count reaches the target.
    static void PickUpSandTool(SceneObject& tool);
    // Takes a work object out of play: its box collider goes off, so it is never counted again.
    static void TakeOutOfPlay(SceneObject& object);
};

}  // namespace furrow
