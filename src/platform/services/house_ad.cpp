/*
 * Exposes an advert's fields to scenes and, on creation, hands their values to the ad network's
 * inventory; an engine without an ad service leaves the advert out.
 */
#include "platform/services/house_ad.h"

#include "platform/engine.h"
#include "platform/services/ad_service.h"

namespace furrow {

void HouseAd::Describe(TypeBuilder<HouseAd>& type) {
    type.Field("headline", &HouseAd::headline);
    type.Field("line", &HouseAd::line);
    type.Field("art", &HouseAd::art);
    type.Field("color", &HouseAd::color);
    type.Field("action", &HouseAd::action);
}

void HouseAd::OnCreate() {
    if (AdService* ads = GetEngine().FindSystem<AdService>()) {
        ads->Network().AddCreative({headline, line, art, color, action});
    }
}

}  // namespace furrow
