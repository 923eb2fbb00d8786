/*
 * Registers the field shared by the controls that extend Selectable, such as Toggle.
 */
#include "platform/ui/selectable.h"

namespace furrow {

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Field("interactable", &Selectable::interactable);
}

}  // namespace furrow
