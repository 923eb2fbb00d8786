#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class AdNetwork;
class SceneObject;
class TextLabel;
struct HouseAdCreative;

// What the local ad network puts on the screen, made of ordinary UI controls so that the desktop
// draws it like any other canvas. A filled ad shows its house ad (HouseAd): a drawing, a headline
// and, on the larger formats, a line and a call to action, always marked "Ad". A standard banner
// at an edge sits in a bar across the window whose strip UiSafeArea keeps free of the game's
// controls; a medium rectangle stands at its position (reserving its height at an edge). A
// full-screen ad is a card over a dimmed game that blocks the game below, with a close button once
// the close delay has passed and the countdown of a rewarded ad. Lives on an object kept across
// scene loads, on a canvas sorted above the game's that draws in the reserved strips.
class AdOverlay : public Component {
public:
    static constexpr int kSortOrder = 1000;

    static void Describe(TypeBuilder<AdOverlay>& type);

    // Brings the controls in line with what the network shows. Rebuilds only when that changed;
    // the countdown text follows every call.
    void Sync(const std::shared_ptr<AdNetwork>& network);

    // The player's close button of the card; does nothing before the close delay has passed.
    void CloseButton();

private:
    std::string Signature(const AdNetwork& network) const;
    void Rebuild(const AdNetwork& network);
    void BuildBanners(SceneObject& root, const AdNetwork& network);
    void BuildCard(SceneObject& root, const AdNetwork& network);
    std::string CountdownText(const AdNetwork& network) const;

    std::weak_ptr<AdNetwork> network_;
    Ref<SceneObject> content_;
    Ref<TextLabel> countdown_;
    std::string signature_;
};

}  // namespace furrow
