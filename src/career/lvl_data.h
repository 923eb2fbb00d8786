#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// The definition of one career level, on its level object. The level object starts switched off
// and is switched on by the career controller, so the definition registers itself as `instance`
// only for the level being played.
class LvlData : public Component {
public:
    static inline Ref<LvlData> instance;

    std::string levelName;
    std::string objective;
    // Only the length counts: the number of work items that completes the level.
    std::vector<Ref<SceneObject>> items;
    Ref<SceneObject> level;
    // Where the tractor is placed, position and rotation.
    Ref<SceneObject> spawnPoint;
    // Items counted so far; may pass the target by one (see CountItem).
    int currentItem = 0;
    // Time limit in seconds.
    float levelTime = 0;
    bool isCompleted = false;

    static void Describe(TypeBuilder<LvlData>& type);

protected:
    void OnCreate() override;

public:
    int Target() const { return static_cast<int>(items.size()); }
    bool IsTargetMet() const { return currentItem == Target(); }
    // Counts one item while the count has not passed the target, so one item more than the target
    // is still counted once. Returns whether it counted.
    bool CountItem();
    // Counts one item only below the target. Returns whether it counted.
    bool CountItemUpToTarget();
    // Work done in whole percent of the target (truncated), 0 for a level without items; above
    // 100 once an extra item was counted.
    int ProgressPercent() const;
};

}  // namespace furrow
