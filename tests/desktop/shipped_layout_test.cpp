// The layout rule over the shipped scenes: at every window from 800 x 600 to 21:9, with the bottom
// banner's strip reserved, every control of every panel (shown now or later) lies inside the
// window, clear of the strip, and inside the panel it is drawn on; every text fits its label in
// the font the renderer draws it with; the screens shown with the large banner in the middle
// (mode selection, the loading screens) keep their controls clear of it; and on a level's screen
// nothing covers a control in any control scheme.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/ui/font_library.h"
#include "desktop/ui/rich_text.h"
#include "desktop/ui/text_layout.h"
#include "platform/display_settings.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_safe_area.h"
#include "scenario/play_harness.h"

namespace furrow {
namespace {

constexpr float kSlack = 0.5f;  // canvas units of rounding an author may leave
constexpr float kBannerHeight = 50;
// The large banner (a medium rectangle) stands in the middle of the game's area while these show.
constexpr Vec2 kLargeBannerSize{300, 250};
const char* const kScreensUnderTheLargeBanner[] = {"modeSelectionPanel", "loading", "loadingPanel",
                                                   "LoadingPopup"};

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.Right() <= outer.Right() + kSlack && inner.Bottom() <= outer.Bottom() + kSlack;
}

// Art that takes no touches and says nothing (the splash's hills) may run off the window's edges.
bool IsBackdrop(const SceneObject& object) {
    const Image* image = object.GetComponent<Image>();
    return image != nullptr && !image->raycastTarget && object.GetComponent<TextLabel>() == nullptr &&
           object.GetComponent<Selectable>() == nullptr && object.GetComponent<Slider>() == nullptr;
}

bool PaintsSomething(const SceneObject& object) {
    const Image* image = object.GetComponent<Image>();
    const TextLabel* label = object.GetComponent<TextLabel>();
    return (image != nullptr && image->color.a > 0) || (label != nullptr && !label->text.empty()) ||
           object.GetComponent<Slider>() != nullptr || object.GetComponent<Selectable>() != nullptr;
}

// A painted rectangle that others sit on; round graphics (a stick's ring, a coin) hold no panel.
bool IsPanel(const SceneObject& object) {
    const Image* image = object.GetComponent<Image>();
    return image != nullptr && image->color.a > 0 && image->sprite != "circle" && image->sprite != "ring";
}

std::string Describe(const ScreenRect& rect) {
    std::ostringstream out;
    out << "(" << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height << ")";
    return out.str();
}

bool IsAncestor(const SceneObject& ancestor, const SceneObject& object) {
    for (const SceneObject* up = object.Parent(); up != nullptr; up = up->Parent()) {
        if (up == &ancestor) {
            return true;
        }
    }
    return false;
}

class LayoutChecker {
public:
    LayoutChecker(FontLibrary& fonts, std::string scene, Vec2 screen, float uiScale = 1)
        : fonts_(fonts), scene_(std::move(scene)), screen_(screen), uiScale_(uiScale) {}

    void CheckCanvas(const Canvas& canvas) {
        scale_ = canvas.ScaleFor(screen_);
        const ScreenRect root = canvas.RectFor(screen_);
        for (int i = 0; i < canvas.Object().ChildCount(); ++i) {
            drawn_.clear();
            Check(canvas.Object().Child(i), root, nullptr, -1, false);
            CheckTextsOverPanels();
        }
    }

    // Every control of the screen keeps clear of the large banner in the middle of the canvas.
    void CheckClearOfLargeBanner(const SceneObject& screen) {
        const Canvas* canvas = UiLayout::CanvasOf(screen);
        const Vec2 middle = canvas->RectFor(screen_).Center();
        // The banner's canvas never grows with the UI scale; a canvas that grew sees it smaller.
        DisplaySettings& display = canvas->GetEngine().System<DisplaySettings>();
        const float chosen = display.uiScale;
        display.uiScale = std::min(chosen, 1.0f);
        const float bannerScale = canvas->ScaleFor(screen_);
        display.uiScale = chosen;
        const Vec2 size = kLargeBannerSize * (bannerScale / canvas->ScaleFor(screen_));
        const ScreenRect banner{middle.x - size.x / 2, middle.y - size.y / 2, size.x, size.y};
        CheckClear(screen, banner);
    }

    const std::vector<std::string>& Faults() const { return faults_; }

private:
    // `panel` is the nearest painted ancestor; inside a scroll view's content only the width counts.
    // `host` is the index in drawn_ of that ancestor.
    void Check(const SceneObject& object, const ScreenRect& root, const SceneObject* panel, int host,
               bool scrolled) {
        // A panel switched off is shown later and counts; a label switched off on a 3D model (the
        // home showroom's tractors carry their garage name tags hidden) never shows.
        const bool offOnModel = !object.ActiveSelf() && object.Parent() != nullptr &&
                                object.Parent()->GetComponent<UiRect>() == nullptr;
        if (offOnModel) {
            return;
        }
        const ScreenRect rect = UiLayout::CanvasRectOf(object, screen_);
        const bool painted = PaintsSomething(object) && rect.width > 0 && rect.height > 0;
        if (painted && !scrolled && !IsBackdrop(object) && !Inside(rect, root)) {
            Fault(object, rect, "leaves the window or reaches under the banner strip " + Describe(root));
        }
        if (painted && panel != nullptr) {
            ScreenRect outer = UiLayout::CanvasRectOf(*panel, screen_);
            if (scrolled) {
                outer.y = rect.y;
                outer.height = rect.height;
            }
            if (!Inside(rect, outer)) {
                Fault(object, rect, "hangs out of its panel " + panel->Path() + " " + Describe(outer));
            }
        }
        if (const TextLabel* label = object.GetComponent<TextLabel>(); label != nullptr && painted) {
            CheckText(object, *label, rect);
        }
        int childHost = host;
        if (painted && !scrolled) {
            if (IsPanel(object)) {
                childHost = static_cast<int>(drawn_.size());
            }
            drawn_.push_back({&object, rect, IsPanel(object) && !Inside(root, rect),
                              object.GetComponent<TextLabel>() != nullptr, host});
        }
        const ScrollView* scrollView = object.GetComponent<ScrollView>();
        for (int i = 0; i < object.ChildCount(); ++i) {
            const SceneObject& child = object.Child(i);
            const bool childScrolled =
                scrolled || (scrollView != nullptr && scrollView->content.Get() == &child);
            Check(child, root, IsPanel(object) ? &object : panel, childHost, childScrolled);
        }
    }

    // Backgrounds reach all round the banner and are under it by design.
    void CheckClear(const SceneObject& object, const ScreenRect& banner) {
        const ScreenRect rect = UiLayout::CanvasRectOf(object, screen_);
        const ScreenRect overlap = rect.Intersect(banner);
        const bool background = Inside(banner, rect);
        if (!background && PaintsSomething(object) && overlap.width > kSlack && overlap.height > kSlack) {
            Fault(object, rect, "lies under the large banner " + Describe(banner));
        }
        for (int i = 0; i < object.ChildCount(); ++i) {
            CheckClear(object.Child(i), banner);
        }
    }

    // A text drawn over part of a panel of its own screen (and not inside it) hangs over the
    // panel's edge, as a name tag anchored to the window's corner does on a wide window.
    void CheckTextsOverPanels() {
        for (std::size_t text = 0; text < drawn_.size(); ++text) {
            if (!drawn_[text].text) {
                continue;
            }
            // Panels drawn before the text's own panel lie under that one, out of sight.
            for (auto panel = static_cast<std::size_t>(std::max(0, drawn_[text].host)); panel < text;
                 ++panel) {
                const Drawn& under = drawn_[panel];
                const ScreenRect overlap = drawn_[text].rect.Intersect(under.rect);
                if (under.panel && overlap.width > kSlack && overlap.height > kSlack &&
                    !Inside(drawn_[text].rect, under.rect) &&
                    !IsAncestor(*under.object, *drawn_[text].object)) {
                    Fault(*drawn_[text].object, drawn_[text].rect,
                          "hangs over the edge of " + under.object->Path() + " " + Describe(under.rect));
                }
            }
        }
    }

    // Wrapped lines that run out of the label are cut off on the screen. The line height is a
    // little more than the font size, so a label as high as its font size still counts as fitting.
    void CheckText(const SceneObject& object, const TextLabel& label, const ScreenRect& rect) {
        const ScreenRect pixels = rect.Scaled(scale_);
        const TextBlock block =
            TextLayout::Layout(fonts_, RichText::Parse(label.text, label.richText), label.fontSize,
                               label.color, label.alignment, pixels, scale_);
        const float slack = 0.35f * label.fontSize * scale_;
        if (block.bounds.width > pixels.width + 1 || block.bounds.height > pixels.height + slack) {
            Fault(object, rect,
                  "cannot hold \"" + label.text + "\" in " + std::to_string(block.lineCount) +
                      " line(s) of " + Describe(block.bounds.Scaled(1 / scale_)));
        }
    }

    void Fault(const SceneObject& object, const ScreenRect& rect, const std::string& what) {
        std::ostringstream out;
        out << scene_ << " at " << screen_.x << " x " << screen_.y << ", UI scale " << uiScale_ << ": "
            << object.Path() << " "
            << Describe(rect) << " " << what;
        faults_.push_back(out.str());
    }

    struct Drawn {
        const SceneObject* object;
        ScreenRect rect;
        bool panel;  // a panel smaller than the screen
        bool text;
        int host;  // index of the nearest panel it is drawn on, -1 for none
    };

    FontLibrary& fonts_;
    std::vector<Drawn> drawn_;  // of the screen being checked, in drawing order
    std::string scene_;
    Vec2 screen_;
    float uiScale_ = 1;
    float scale_ = 1;
    std::vector<std::string> faults_;
};

void CollectCanvases(const SceneObject& object, std::vector<const Canvas*>& canvases) {
    if (const Canvas* canvas = object.GetComponent<Canvas>();
        canvas != nullptr && canvas->keepOutOfReservedStrips) {
        canvases.push_back(canvas);
        return;
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectCanvases(object.Child(i), canvases);
    }
}

// At every UI scale the player may choose, from 80 % to 150 % (a canvas grows as far as its layout
// fits the window).
constexpr float kUiScales[] = {1.0f, 0.8f, 1.5f};

TEST(ShippedLayoutTest, EveryControlFitsItsWindowAndItsPanelFromFourByThreeToTwentyOneByNine) {
    const Vec2 screens[] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}, {3440, 1440}};
    FontLibrary fonts;
    std::vector<std::string> faults;
    for (const char* scene : {"Startup", "Splash", "HomeScene", "CareerMode", "ParkingMode"}) {
        PlayHarness harness;
        harness.Start(scene);
        harness.Tick(2);
        harness.GetEngine().System<UiSafeArea>().Reserve(0, kBannerHeight);
        std::vector<const Canvas*> canvases;
        for (int i = 0; i < harness.GetScene().RootCount(); ++i) {
            CollectCanvases(harness.GetScene().Root(i), canvases);
        }
        ASSERT_FALSE(canvases.empty()) << scene;
        for (const float uiScale : kUiScales) {
            harness.GetEngine().System<DisplaySettings>().uiScale = uiScale;
            for (const Vec2 screen : screens) {
                LayoutChecker checker(fonts, scene, screen, uiScale);
                for (const Canvas* canvas : canvases) {
                    checker.CheckCanvas(*canvas);
                }
                for (const char* name : kScreensUnderTheLargeBanner) {
                    for (const SceneObject* screenObject : harness.GetScene().FindAllNamed(name)) {
                        checker.CheckClearOfLargeBanner(*screenObject);
                    }
                }
                faults.insert(faults.end(), checker.Faults().begin(), checker.Faults().end());
            }
        }
    }
    std::string report;
    for (std::size_t i = 0; i < faults.size() && i < 400; ++i) {
        report += faults[i] + "\n";
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " controls out of place, the first ones:\n" << report;
}

// What takes touches: buttons, toggles, the wheel, pedals and sticks, and the panels that shield
// the game below them.
bool TakesTouches(const SceneObject& object) {
    const Image* image = object.GetComponent<Image>();
    return object.GetComponent<Selectable>() != nullptr ||
           (image != nullptr && image->raycastTarget && image->color.a > 0);
}

void CollectShown(const SceneObject& object, std::vector<const SceneObject*>& shown) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (UiLayout::CanvasOf(object) != nullptr && PaintsSomething(object)) {
        shown.push_back(&object);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectShown(object.Child(i), shown);
    }
}

// On the screen a player sees at the start of a level, in each control scheme, across all the
// level's canvases: no text lies on a control it is not part of, and no two controls overlap.
std::vector<std::string> OverlapsOnScreen(PlayHarness& harness, const std::string& screenName, Vec2 screen) {
    std::vector<const SceneObject*> shown;
    for (int i = 0; i < harness.GetScene().RootCount(); ++i) {
        CollectShown(harness.GetScene().Root(i), shown);
    }
    std::vector<std::string> faults;
    for (const SceneObject* a : shown) {
        for (const SceneObject* b : shown) {
            if (a >= b || IsAncestor(*a, *b) || IsAncestor(*b, *a) || !TakesTouches(*b) ||
                (!TakesTouches(*a) && a->GetComponent<TextLabel>() == nullptr)) {
                continue;
            }
            const ScreenRect overlap =
                UiLayout::ScreenRectOf(*a, screen).Intersect(UiLayout::ScreenRectOf(*b, screen));
            if (overlap.width > 1 && overlap.height > 1) {
                std::ostringstream out;
                out << screenName << " at " << screen.x << " x " << screen.y << ": " << a->Path()
                    << " overlaps " << b->Path();
                faults.push_back(out.str());
            }
        }
    }
    return faults;
}

TEST(ShippedLayoutTest, NothingOnALevelsScreenCoversAControlInAnyControlScheme) {
    const Vec2 screens[] = {{800, 600}, {1280, 720}, {2560, 1080}};
    const char* const schemes[] = {"SetSteeringControls", "SetTouchScreenControls", "SetJoyStickControls",
                                   "SetGyroControls"};
    std::vector<std::string> faults;
    for (const char* scene : {"CareerMode", "ParkingMode"}) {
        PlayHarness harness;
        // A driving level: the career's first level starts on foot.
        *harness.Statics().Find("LevelManager.levelNumber") = 3;
        harness.Start(scene);
        harness.Tick(2);
        harness.GetEngine().System<UiSafeArea>().Reserve(0, kBannerHeight);
        const UiPressResult started = harness.Press("**/objectivePanel/box/StartGamePlayOK");
        ASSERT_TRUE(started) << scene << ": " << started.reason;
        harness.Tick(2);
        for (const char* scheme : schemes) {
            const UiPressResult chosen = harness.Press(std::string("**/settingControlPanel/") + scheme);
            ASSERT_TRUE(chosen) << scene << ": " << chosen.reason;
            harness.Tick(2);
            for (const float uiScale : kUiScales) {
                harness.GetEngine().System<DisplaySettings>().uiScale = uiScale;
                for (const Vec2 screen : screens) {
                    const std::vector<std::string> found = OverlapsOnScreen(
                        harness, std::string(scene) + " " + scheme + " at UI scale " + std::to_string(uiScale), screen);
                    faults.insert(faults.end(), found.begin(), found.end());
                }
            }
        }
    }
    std::string report;
    for (std::size_t i = 0; i < faults.size() && i < 60; ++i) {
        report += faults[i] + "\n";
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " overlaps, the first ones:\n" << report;
}

}  // namespace
}  // namespace furrow
