#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_builder.h"

namespace furrow {

// One advert of the local ad network's own inventory, set up in a scene: the network has no
// advertisers, so what fills is the game promoting itself (its modes, its tractors). Each filled
// banner and full-screen ad shows the next house ad in turn; the ad service knows those that live.
class HouseAd : public Component {
public:
    // Short enough for a 320 x 50 banner: "Parking mode - 20 levels".
    std::string headline;
    // A sentence under the headline on the larger formats.
    std::string line;
    // The drawing beside the text (HouseAdArt): "tractor", "parking", "field" or "calendar".
    std::string art = "tractor";
    // The drawing's main colour: the tractor's paint, the field's crop.
    Color color{0.8f, 0.15f, 0.1f, 1};
    // The words of the call-to-action button of the larger formats.
    std::string action = "PLAY NOW";

    static void Describe(TypeBuilder<HouseAd>& type);

protected:
    void OnCreate() override;
};

}  // namespace furrow
