/*
 * Registers a tractor's specs and price by name, so that a scene can set them.
 */
#include "menus/tractor_info.h"

namespace furrow {

void TractorInfo::Describe(TypeBuilder<TractorInfo>& type) {
    type.Field("speed", &TractorInfo::speed);
    type.Field("power", &TractorInfo::power);
    type.Field("brakes", &TractorInfo::brakes);
    type.Field("price", &TractorInfo::price);
}

}  // namespace furrow
