#pragma once

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

// On the on-foot player: reaching the tractor's entry point ("EnterVehical") puts the player in
// the tractor, which counts as one item of the level.
class CharacterTrigger : public Component {
public:
    static void Describe(TypeBuilder<CharacterTrigger>& type);

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace furrow
