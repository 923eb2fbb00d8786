#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class AdNetwork;
class TextLabel;

// What the local ad network puts on the screen, made of ordinary UI controls so that the desktop
// draws it like any other canvas: banners as labelled strips at their positions, and a full-screen
// card (format, placement, a close button once the close delay has passed, the countdown of a
// rewarded ad) that covers and blocks the game below. Lives on an object kept across scene loads,
// on a canvas sorted above the game's.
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
