/*
 * Draws the ads the network reports as showing, out of UI objects that are rebuilt whole whenever
 * a text signature of that state changes. Sync compares signatures and, on a difference, discards
 * the old content and builds the banners, then the full-screen card if there is one. Between
 * rebuilds only the countdown text is rewritten, through a reference kept from the last card. The
 * close button goes the other way: its binding calls back into the overlay, which asks the network
 * to close, and the picture follows at a later Sync.
 */
#include "platform/services/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/services/ad_network.h"
#include "platform/services/ad_service.h"
#include "platform/services/house_ad_art.h"
#include "platform/text/engine_texts.h"
#include "platform/text/string_table.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_safe_area.h"

namespace furrow {

namespace {

// Sizes in canvas units (the 1280 x 720 reference canvas), close to the points of a phone screen.
constexpr Vec2 kBannerSize{320, 50};
constexpr Vec2 kMediumRectangleSize{300, 250};
constexpr Vec2 kCardSize{800, 460};

const Color kBar{0.11f, 0.12f, 0.14f, 1};
const Color kCreative{0.97f, 0.95f, 0.88f, 1};
const Color kInk{0.15f, 0.14f, 0.12f, 1};
const Color kSoftInk{0.35f, 0.34f, 0.3f, 1};
const Color kBadge{0.99f, 0.8f, 0.2f, 1};
const Color kAction{0.2f, 0.55f, 0.25f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kDim{0, 0, 0, 0.85f};
const Color kCloseColor{0.25f, 0.25f, 0.25f, 1};

// Anchor and pivot of a banner at `position`: the same point of the screen and of the banner.
Vec2 AnchorOf(AdPosition position) {
    // BuildBanners compares y exactly with 0, 0.5 and 1, which a float holds without rounding. A
    // position with another y would reserve no strip.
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
    // Reached only by a value outside the enumerators, which is then placed like Bottom.
    return {0.5f, 1};
}

bool IsTestId(const std::string& adUnitId) {
    // Compares with the test ids of all four formats, so an id counts as a test id whatever the
    // format of the ad that carries it.
    for (AdFormat format :
         {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        if (adUnitId == AdService::TestAdUnitId(format)) {
            return true;
        }
    }
    return false;
}

// A network without house ads still fills: its ads then show a plain tractor and the format.
HouseAdCreative CreativeOf(const AdNetwork& network, int creative, std::string fallbackHeadline) {
    if (const HouseAdCreative* found = network.CreativeFor(creative)) {
        return *found;
    }
    // Line and action stay empty, so AddAction leaves the button out on the larger formats.
    return {std::move(fallbackHeadline), "", "tractor", Color{0.8f, 0.15f, 0.1f, 1}, ""};
}

void AddBadge(SceneObject& parent, const StringTable& strings, Vec2 offset, Vec2 size, float fontSize) {
    SceneObject& badge = UiBuilder::Placed(parent, "badge", offset.x, offset.y, size.x, size.y);
    UiBuilder::Paint(badge, kBadge);
    UiBuilder::Write(badge, strings.Text(EngineTexts::adBadge), fontSize, kInk);
}

void AddArt(SceneObject& parent, const HouseAdCreative& creative, float x, float y, Vec2 size) {
    SceneObject& frame = UiBuilder::Placed(parent, "art", x, y, size.x, size.y);
    HouseAdArt::Draw(frame, size, creative.art, creative.color);
}

// Returns the label so that BuildCard can keep the countdown; the other callers ignore it.
TextLabel& AddText(SceneObject& parent, std::string name, std::string text, float x, float y, Vec2 size,
                   float fontSize, Color color, TextAlignment alignment) {
    TextLabel& label = UiBuilder::Write(UiBuilder::Placed(parent, std::move(name), x, y, size.x, size.y),
                                        std::move(text), fontSize, color);
    label.alignment = alignment;
    return label;
}

void AddAction(SceneObject& parent, const std::string& words, float x, float y, Vec2 size, float fontSize) {
    // Without words there would be an empty green box.
    if (words.empty()) {
        return;
    }
    SceneObject& action = UiBuilder::Placed(parent, "action", x, y, size.x, size.y);
    UiBuilder::Paint(action, kAction);
    UiBuilder::Write(action, words, fontSize, kWhite);
}

// The 320 x 50 creative: drawing, headline, badge.
void BuildBannerAd(SceneObject& ad, const HouseAdCreative& creative, const StringTable& strings) {
    UiBuilder::Paint(ad, kCreative, "", true);
    // Across the 320 units: drawing 4 to 70, headline 78 to 282, badge 284 to 316. A change to one
    // width has to be taken from its neighbours.
    AddArt(ad, creative, 4, 4, {66, 42});
    AddText(ad, "headline", creative.headline, 78, 2, {204, 46}, 18, kInk, TextAlignment::MiddleLeft);
    AddBadge(ad, strings, {284, 4}, {32, 20}, 13);
}

// The 300 x 250 creative: drawing on top, headline, line and call to action below.
void BuildRectangleAd(SceneObject& ad, const HouseAdCreative& creative, const StringTable& strings) {
    UiBuilder::Paint(ad, kCreative, "", true);
    AddArt(ad, creative, 8, 8, {284, 124});
    AddText(ad, "headline", creative.headline, 8, 136, {284, 34}, 22, kInk, TextAlignment::MiddleCenter);
    AddText(ad, "line", creative.line, 8, 170, {284, 36}, 14, kSoftInk, TextAlignment::MiddleCenter);
    AddAction(ad, creative.action, 70, 210, {160, 32}, 16);
    // Overlaps the corner of the drawing, so it is added after it.
    AddBadge(ad, strings, {12, 12}, {36, 22}, 14);
}

}  // namespace

void AdOverlay::Describe(TypeBuilder<AdOverlay>& type) {
    // BuildCard binds the close button by the text "AdOverlay.CloseButton", so this name and that
    // text must change together.
    type.Operation("CloseButton", &AdOverlay::CloseButton);
}

// The pointer must not be null, as it is dereferenced at once. Only a weak reference is kept, so
// the overlay does not prolong the network's life.
void AdOverlay::Sync(const std::shared_ptr<AdNetwork>& network) {
    network_ = network;
    // With nothing to show the signature is empty, just like the initial signature_, so the
    // content_ test is what forces the first build.
    if (std::string signature = Signature(*network); signature != signature_ || !content_) {
        signature_ = std::move(signature);
        Rebuild(*network);
    }
    if (countdown_) {
        countdown_->text = CountdownText(*network);
    }
}

void AdOverlay::CloseButton() {
    // Once the network is gone the press does nothing.
    if (std::shared_ptr<AdNetwork> network = network_.lock()) {
        network->CloseFullScreen();
    }
}

std::string AdOverlay::Signature(const AdNetwork& network) const {
    std::string signature;
    for (const AdNetwork::BannerSnapshot& banner : network.VisibleBanners()) {
        // A standard banner (0) at Bottom (1) with id "x" and creative 3 gives "b01x#3;". Whatever
        // a banner's look depends on has to be part of this text, or a change to it would not
        // reach the screen.
        signature += "b" + std::to_string(static_cast<int>(banner.size)) +
                     std::to_string(static_cast<int>(banner.position)) + banner.adUnitId + "#" +
                     std::to_string(banner.creative) + ";";
    }
    if (const AdNetwork::FullScreenSession* session = network.FullScreen()) {
        // Session 5 reads "f5" until it may be closed and "f5c" after, and that one letter
        // triggers the rebuild that adds the close button. The reward state is left out because
        // CountdownText covers it on every Sync.
        signature += "f" + std::to_string(session->serial) + (network.CanCloseFullScreen() ? "c" : "");
    }
    return signature;
}

void AdOverlay::Rebuild(const AdNetwork& network) {
    // The label belongs to the content about to be destroyed. If no new card follows, this stays
    // null and Sync skips the countdown.
    countdown_ = nullptr;
    if (SceneObject* old = content_.Get()) {
        // Off at once so that no touch reaches the old controls; freed at the end of the frame.
        old->SetActive(false);
        Destroy(*old);
    }
    SceneObject& content = UiBuilder::Stretched(Object(), "content");
    content_ = content;
    BuildBanners(content, network);
    if (network.FullScreen() != nullptr) {
        BuildCard(content, network);
    }
}

// Works in two passes: the first finds the height to reserve at each edge, the second places the
// banners. The area for centred banners needs both heights before anything is put into it.
void AdOverlay::BuildBanners(SceneObject& root, const AdNetwork& network) {
    const std::vector<AdNetwork::BannerSnapshot> banners = network.VisibleBanners();
    float reservedTop = 0;
    float reservedBottom = 0;
    for (const AdNetwork::BannerSnapshot& banner : banners) {
        const float height = (banner.size == AdSize::MediumRectangle ? kMediumRectangleSize : kBannerSize).y;
        const float edge = AnchorOf(banner.position).y;
        // Banners at the same edge share one strip, so the tallest counts and not the sum: a
        // standard banner at Top and a medium rectangle at TopLeft reserve 250, not 300. A centred
        // banner, with edge 0.5, changes neither side.
        reservedTop = edge == 0 ? std::max(reservedTop, height) : reservedTop;
        reservedBottom = edge == 1 ? std::max(reservedBottom, height) : reservedBottom;
    }
    // Also runs when there are no banners, and then reports 0 and 0, which gives the strips back
    // to the game.
    if (UiSafeArea* safeArea = GetEngine().FindSystem<UiSafeArea>()) {
        safeArea->Reserve(reservedTop, reservedBottom);
    }
    // A banner in the middle stands in the middle of what the game's canvases cover.
    SceneObject& between = root.CreateChild("between");
    auto& betweenRect = between.AddComponent<UiRect>();
    betweenRect.anchorMin = {0, 0};
    betweenRect.anchorMax = {1, 1};
    betweenRect.pivot = {0.5f, 0};
    // The size is added to the span of the anchors, here the full canvas. With 50 reserved on top
    // and 250 at the bottom, a canvas 720 high leaves 420, starting 50 below the top edge because
    // the pivot is at the top.
    betweenRect.size = {0, -(reservedTop + reservedBottom)};
    betweenRect.offset = {0, reservedTop};

    int index = 0;
    for (const AdNetwork::BannerSnapshot& banner : banners) {
        const Vec2 anchor = AnchorOf(banner.position);
        const bool medium = banner.size == AdSize::MediumRectangle;
        const Vec2 size = medium ? kMediumRectangleSize : kBannerSize;
        const std::string name = "banner" + std::to_string(index++);
        SceneObject* holder = anchor.y == 0.5f ? &between : &root;
        std::string adName = name;
        // Only a standard banner at an edge gets a bar. The bar then takes the name "banner0",
        // "banner1" and so on, and the ad inside is called "ad"; without a bar the ad itself
        // carries the numbered name.
        if (anchor.y != 0.5f && !medium) {
            // The bar across the window marks the whole strip as the ad's: no game control lies there.
            SceneObject& bar = root.CreateChild(name);
            auto& rect = bar.AddComponent<UiRect>();
            rect.anchorMin = {0, anchor.y};
            rect.anchorMax = {1, anchor.y};
            // Pivot and anchor share their y, so the bar grows inward from its edge: at Bottom its
            // lower side rests on the window's lower side.
            rect.pivot = {0.5f, anchor.y};
            rect.size = {0, size.y};
            UiBuilder::Paint(bar, kBar, "square", true);
            holder = &bar;
            adName = "ad";
        }
        SceneObject& ad = UiBuilder::Pinned(*holder, adName, anchor, size);
        const HouseAdCreative creative =
            CreativeOf(network, banner.creative, GetEngine().Strings().Text(EngineTexts::adHeadline));
        if (medium) {
            BuildRectangleAd(ad, creative, GetEngine().Strings());
        } else {
            BuildBannerAd(ad, creative, GetEngine().Strings());
        }
    }
}

// Requires a full-screen session, which Rebuild checks before the call, since the pointer is
// dereferenced without a test.
void AdOverlay::BuildCard(SceneObject& root, const AdNetwork& network) {
    const AdNetwork::FullScreenSession& session = *network.FullScreen();
    SceneObject& dim = UiBuilder::Stretched(root, "fullScreen");
    UiBuilder::Paint(dim, kDim, "square", true);

    SceneObject& card = UiBuilder::Pinned(dim, "card", {0.5f, 0.5f}, kCardSize);
    UiBuilder::Paint(card, kCreative, "", true);
    const StringTable& strings = GetEngine().Strings();
    const HouseAdCreative creative =
        CreativeOf(network, session.creative,
                   strings.Text(session.format == AdFormat::AppOpen ? EngineTexts::adWelcomeBack
                                                                    : EngineTexts::adHeadline));
    // The drawing ends at 396 and the text column runs from 420 to 776, which keeps 24 units free
    // at both sides of the 800 wide card.
    AddArt(card, creative, 24, 64, {372, 310});
    AddText(card, "headline", creative.headline, 420, 64, {356, 120}, 36, kInk, TextAlignment::TopLeft);
    AddText(card, "line", creative.line, 420, 190, {356, 110}, 24, kSoftInk, TextAlignment::TopLeft);
    AddAction(card, creative.action, 420, 310, {240, 64}, 28);
    AddBadge(card, strings, {24, 16}, {64, 36}, 22);
    // Made for every format, though the text is empty unless the ad is a rewarded one. The
    // reference lets Sync update the seconds without a rebuild.
    countdown_ = &AddText(card, "countdown", CountdownText(network), 24, 392, {460, 48}, 26, kInk,
                          TextAlignment::MiddleLeft);
    if (IsTestId(session.adUnitId)) {
        AddText(card, "testMode", strings.Text(EngineTexts::adTestMode), 596, 392, {180, 48}, 20, kSoftInk,
                TextAlignment::MiddleRight);
    }

    // The button does not exist before closing is allowed; the changed signature brings the code
    // here again once it is.
    if (network.CanCloseFullScreen()) {
        // Pinned by its top right corner, then moved 12 units left and 12 down into the card.
        SceneObject& close = UiBuilder::Pinned(card, "CloseButton", {1, 0}, {56, 56}, {-12, 12});
        UiBuilder::Paint(close, kCloseColor, "circle", true);
        close.AddComponent<Button>().AddBinding(Object(), "AdOverlay.CloseButton");
        UiBuilder::Write(UiBuilder::Stretched(close, "label"), "X", 30, kWhite);
    }
}

std::string AdOverlay::CountdownText(const AdNetwork& network) const {
    const AdNetwork::FullScreenSession* session = network.FullScreen();
    if (session == nullptr || session->format != AdFormat::Rewarded) {
        return "";
    }
    if (session->rewardEarned) {
        return GetEngine().Strings().Text(EngineTexts::adRewardEarned);
    }
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1: the countdown does not show 0 while
    // time remains.
    const int seconds = static_cast<int>(std::ceil(network.RewardSecondsLeft()));
    return GetEngine().Strings().Format(EngineTexts::adRewardIn, {seconds});
}

}  // namespace furrow
