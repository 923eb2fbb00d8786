#pragma once

#include <vector>

#include "menus/level_list_keys.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// The star row of one level button, shared by the career (StarsController) and parking
// (StarManager) lists. When it first runs it shows as many of its stars as the level's stored
// count, provided the level is open; a locked level shows none, whatever is stored. The row reads
// the store once: every return from a play scene reloads the home scene, which builds it anew.
class StarRow : public Component {
public:
    // Level 1 to 20 of the button.
    int LevelNumber = 0;
    // The button's star images in order, hidden in the scene; a stored count beyond them shows
    // them all.
    std::vector<Ref<SceneObject>> starList;

    static void Describe(TypeBuilder<StarRow>& type);

protected:
    void OnStart() override;

public:
    void StarsUIUpdate();

private:
    virtual LevelListKeys Keys() const = 0;
};

}  // namespace furrow
