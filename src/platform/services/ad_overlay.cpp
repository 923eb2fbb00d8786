#include "platform/services/ad_overlay.h"

#include <cmath>
#include <utility>

#include "platform/scene_object.h"
#include "platform/services/ad_network.h"
#include "platform/services/ad_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

namespace {

// Sizes in canvas units (the 1280 x 720 reference canvas), close to the points of a phone screen.
constexpr Vec2 kBannerSize{320, 50};
constexpr Vec2 kMediumRectangleSize{300, 250};
constexpr Vec2 kCardSize{640, 400};

const Color kStripColor{0.93f, 0.89f, 0.62f, 1};
const Color kStripText{0.2f, 0.18f, 0.1f, 1};
const Color kDim{0, 0, 0, 0.85f};
const Color kCardColor{0.96f, 0.96f, 0.93f, 1};
const Color kCardText{0.12f, 0.12f, 0.12f, 1};
const Color kCloseColor{0.25f, 0.25f, 0.25f, 1};

// Anchor and pivot of a banner at `position`: the same point of the screen and of the banner.
Vec2 AnchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 0};
        case AdPosition::Bottom:
            return {0.5f, 1};
        case AdPosition::TopLeft:
            return {0, 0};
        case AdPosition::TopRight:
            return {1, 0};
        case AdPosition::BottomLeft:
            return {0, 1};
        case AdPosition::BottomRight:
            return {1, 1};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 1};
}

const char* FormatTitle(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial ad";
        case AdFormat::Rewarded:
            return "Rewarded ad";
        case AdFormat::AppOpen:
            return "Welcome back ad";
    }
    return "Ad";
}

bool IsTestId(const std::string& adUnitId) {
    for (AdFormat format :
         {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        if (adUnitId == AdService::TestAdUnitId(format)) {
            return true;
        }
    }
    return false;
}

SceneObject& AddRect(SceneObject& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 size,
                     Vec2 offset = {0, 0}) {
    SceneObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<UiRect>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.size = size;
    rect.offset = offset;
    return child;
}

SceneObject& AddStretched(SceneObject& parent, std::string name) {
    SceneObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.size = {0, 0};
    return child;
}

void AddImage(SceneObject& object, Color color, bool raycastTarget) {
    auto& image = object.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = raycastTarget;
}

TextLabel& AddLabel(SceneObject& object, std::string text, float fontSize, Color color) {
    auto& label = object.AddComponent<TextLabel>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.richText = false;
    return label;
}

}  // namespace

void AdOverlay::Describe(TypeBuilder<AdOverlay>& type) {
    type.Operation("CloseButton", &AdOverlay::CloseButton);
}

void AdOverlay::Sync(const std::shared_ptr<AdNetwork>& network) {
    network_ = network;
    if (std::string signature = Signature(*network); signature != signature_ || !content_) {
        signature_ = std::move(signature);
        Rebuild(*network);
    }
    if (countdown_) {
        countdown_->text = CountdownText(*network);
    }
}

void AdOverlay::CloseButton() {
    if (std::shared_ptr<AdNetwork> network = network_.lock()) {
        network->CloseFullScreen();
    }
}

std::string AdOverlay::Signature(const AdNetwork& network) const {
    std::string signature;
    for (const AdNetwork::BannerSnapshot& banner : network.VisibleBanners()) {
        signature += "b" + std::to_string(static_cast<int>(banner.size)) +
                     std::to_string(static_cast<int>(banner.position)) + banner.adUnitId + ";";
    }
    if (const AdNetwork::FullScreenSession* session = network.FullScreen()) {
        signature += "f" + std::to_string(session->serial) + (network.CanCloseFullScreen() ? "c" : "");
    }
    return signature;
}

void AdOverlay::Rebuild(const AdNetwork& network) {
    countdown_ = nullptr;
    if (SceneObject* old = content_.Get()) {
        // Off at once so that no touch reaches the old controls; freed at the end of the frame.
        old->SetActive(false);
        Destroy(*old);
    }
    SceneObject& content = AddStretched(Object(), "content");
    content_ = content;
    BuildBanners(content, network);
    if (network.FullScreen() != nullptr) {
        BuildCard(content, network);
    }
}

void AdOverlay::BuildBanners(SceneObject& root, const AdNetwork& network) {
    int index = 0;
    for (const AdNetwork::BannerSnapshot& banner : network.VisibleBanners()) {
        const Vec2 anchor = AnchorOf(banner.position);
        const bool medium = banner.size == AdSize::MediumRectangle;
        SceneObject& strip = AddRect(root, "banner" + std::to_string(index++), anchor, anchor,
                                     medium ? kMediumRectangleSize : kBannerSize);
        AddImage(strip, kStripColor, true);
        std::string text = IsTestId(banner.adUnitId) ? "Test ad: " : "Ad: ";
        text += medium ? "Furrow Seeds & Feed\nEverything for your farm" : "Furrow Seeds & Feed";
        AddLabel(AddStretched(strip, "label"), std::move(text), medium ? 26.0f : 22.0f, kStripText);
    }
}

void AdOverlay::BuildCard(SceneObject& root, const AdNetwork& network) {
    const AdNetwork::FullScreenSession& session = *network.FullScreen();
    SceneObject& dim = AddStretched(root, "fullScreen");
    AddImage(dim, kDim, true);

    SceneObject& card = AddRect(dim, "card", {0.5f, 0.5f}, {0.5f, 0.5f}, kCardSize);
    AddImage(card, kCardColor, true);
    const std::string title =
        std::string(IsTestId(session.adUnitId) ? "Test ad - " : "") + FormatTitle(session.format);
    AddLabel(AddRect(card, "title", {0.5f, 0}, {0.5f, 0}, {600, 60}, {0, 40}), title, 40, kCardText);
    AddLabel(AddRect(card, "placement", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 60}), session.label, 30, kCardText);
    countdown_ = AddLabel(AddRect(card, "countdown", {0.5f, 1}, {0.5f, 1}, {600, 50}, {0, -40}),
                          CountdownText(network), 26, kCardText);

    if (network.CanCloseFullScreen()) {
        SceneObject& close = AddRect(card, "CloseButton", {1, 0}, {1, 0}, {64, 64}, {-12, 12});
        AddImage(close, kCloseColor, true);
        close.AddComponent<Button>().AddBinding(Object(), "AdOverlay.CloseButton");
        AddLabel(AddStretched(close, "label"), "X", 36, Color{1, 1, 1, 1});
    }
}

std::string AdOverlay::CountdownText(const AdNetwork& network) const {
    const AdNetwork::FullScreenSession* session = network.FullScreen();
    if (session == nullptr || session->format != AdFormat::Rewarded) {
        return "";
    }
    if (session->rewardEarned) {
        return "Reward earned";
    }
    const int seconds = static_cast<int>(std::ceil(network.RewardSecondsLeft()));
    return "Reward in " + std::to_string(seconds) + " s";
}

}  // namespace furrow
