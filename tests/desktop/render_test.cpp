// Draws small fixture scenes in a real window on a private Xvfb (Mesa's software renderer) and
// checks the pixels of the PNG written from them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "desktop/app/game_app.h"
#include "desktop/app/startup_card.h"
#include "desktop/demo/demo_farm.h"
#include "desktop/render/frame_capture.h"
#include "desktop/render/frame_renderer.h"
#include "desktop/ui/flat_ui_painter.h"
#include "desktop/ui/font_library.h"
#include "desktop/window/game_window.h"
#include "desktop/window/virtual_display.h"
#include "desktop/x_window_reader.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/ui_rect.h"
#include "support/temp_folder.h"

namespace furrow {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display_ = std::make_unique<VirtualDisplay>(kWidth, kHeight);
        // Held for the whole process: the display connection and the GL driver then stay loaded
        // between windows, and LeakSanitizer can name the libraries whose memory outlives them.
        if (display_->Ready()) {
            SDL_InitSubSystem(SDL_INIT_VIDEO);
        }
    }

    void SetUp() override {
        if (!display_->Ready()) {
            GTEST_SKIP() << "no X server for the render tests: " << display_->Error();
        }
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        window_.emplace(settings);
        engine_.GetLog().Mute();
        input_ = &engine_.AddSystem<InputState>();
        input_->SetScreenSize({kWidth, kHeight});
        renderer_.emplace(engine_.GetLog());
    }

    void TearDown() override {
        renderer_.reset();
        window_.reset();
    }

    // The fixture: a red box straight ahead of the camera, under the default sky.
    void AddRedBox() {
        Scene& scene = engine_.GetScene();
        SceneObject& camera = scene.CreateObject("camera");
        camera.SetPosition({0, 1, 4});
        camera.AddComponent<Camera>();
        SceneObject& box = scene.CreateObject("redBox");
        box.SetPosition({0, 1, 0});
        box.AddComponent<MeshRenderer>().materials = {"#FF0000"};
    }

    // A dark 200 x 80 button at the bottom-left corner, labelled in white.
    SceneObject& AddButton(const std::string& label) {
        SceneObject& canvas = engine_.GetScene().CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& button = canvas.CreateChild("OkButton");
        auto& rect = button.AddComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = {0, 1};
        rect.pivot = {0, 1};
        rect.size = {200, 80};
        rect.offset = {20, -20};
        button.AddComponent<Image>().color = {0.1f, 0.1f, 0.35f, 1};
        button.AddComponent<Button>();
        SceneObject& text = button.CreateChild("label");
        auto& textRect = text.AddComponent<UiRect>();
        textRect.anchorMin = {0, 0};
        textRect.anchorMax = {1, 1};
        textRect.size = {0, 0};
        auto& caption = text.AddComponent<TextLabel>();
        caption.text = label;
        caption.fontSize = 40;
        return button;
    }

    // Draws one frame, writes it as a PNG and reads that file back.
    RgbImage DrawToPng() {
        engine_.Tick(1.0 / 60);
        renderer_->Render(engine_.GetScene(), input_, window_->PixelWidth(), window_->PixelHeight(), 0);
        const std::string path = (folder_ / "frame.png").string();
        FrameCapture::WritePng(FrameCapture::Read(window_->PixelWidth(), window_->PixelHeight()), path);
        window_->Present();
        return FrameCapture::ReadPng(path);
    }

    // Pixels of `rect` (canvas units = pixels at 360 px height times 0.5) that are nearly white.
    static int WhitePixels(const RgbImage& image, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const RgbImage::Pixel p = image.At(x, y);
                count += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
            }
        }
        return count;
    }

    static inline std::unique_ptr<VirtualDisplay> display_;
    test::TempFolder folder_{"furrow-render"};
    std::optional<GameWindow> window_;
    Engine engine_;
    InputState* input_ = nullptr;
    std::optional<FrameRenderer> renderer_;
};

TEST_F(RenderTest, RedBoxAtTheCentreUnderASkyColouredSkyAndALabelledButton) {
    AddRedBox();
    AddButton("OK");
    const RgbImage image = DrawToPng();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    const RgbImage::Pixel centre = image.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 140) << "the box is red";
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);

    const RgbImage::Pixel sky = image.At(kWidth / 2, 8);
    EXPECT_GT(sky.b, 170) << "the sky is blue";
    EXPECT_GT(sky.b, sky.r + 30);
    EXPECT_GT(sky.g, sky.r);

    // The canvas scales 720 units of height to 360 pixels: the button is 100 x 40 pixels at (10, 310).
    const RgbImage::Pixel corner = image.At(14, kHeight - 14);
    EXPECT_LT(corner.r, 60) << "the button's dark panel";
    EXPECT_GT(corner.b, 60);
    EXPECT_GT(WhitePixels(image, 10, kHeight - 50, 110, kHeight - 10), 40) << "the label is drawn";
}

TEST_F(RenderTest, EmptyLabelDrawsNoTextAndAHeldButtonDarkens) {
    AddRedBox();
    AddButton("");
    const RgbImage idle = DrawToPng();
    EXPECT_EQ(WhitePixels(idle, 10, kHeight - 50, 110, kHeight - 10), 0);

    input_->TouchDown(0, {60, kHeight - 30});
    const RgbImage held = DrawToPng();
    EXPECT_LT(held.At(14, kHeight - 14).b, idle.At(14, kHeight - 14).b) << "press feedback";
}

TEST_F(RenderTest, TheFocusedButtonWearsARingThatTouchPlayersNeverSee) {
    AddRedBox();
    AddButton("");
    engine_.AddSystem<UiInputSystem>(engine_, *input_);
    // Just outside the button's edges, 100 x 40 pixels at (10, 310): left, right, top.
    const int around[][2] = {{7, kHeight - 30}, {113, kHeight - 30}, {60, kHeight - 53}};
    auto yellow = [](RgbImage::Pixel p) { return p.r > 200 && p.g > 150 && p.b < 110; };
    const RgbImage idle = DrawToPng();
    input_->SetKey(Key::Tab, true);
    const RgbImage focused = DrawToPng();
    for (const auto& point : around) {
        EXPECT_FALSE(yellow(idle.At(point[0], point[1]))) << point[0] << ", " << point[1];
        EXPECT_TRUE(yellow(focused.At(point[0], point[1]))) << point[0] << ", " << point[1];
    }
    EXPECT_FALSE(yellow(focused.At(60, kHeight - 30))) << "the button itself keeps its colour";
}

// Each pattern, matte and glossy, is its own shader program: every one must build and light the
// box in its own colour.
TEST_F(RenderTest, EveryPatternMatteAndGlossyDrawsTheBoxInItsColour) {
    AddRedBox();
    MeshRenderer& box = *engine_.GetScene().Find("redBox")->GetComponent<MeshRenderer>();
    for (int kind = 0; kind <= static_cast<int>(TextureKind::Sand); ++kind) {
        for (float gloss : {0.0f, 1.0f}) {
            Material& material = box.Materials()[0];
            material.texture = static_cast<TextureKind>(kind);
            material.gloss = gloss;
            const RgbImage image = DrawToPng();
            const RgbImage::Pixel centre = image.At(kWidth / 2, kHeight / 2);
            EXPECT_GT(centre.r, 90) << "texture " << kind << " gloss " << gloss;
            EXPECT_GT(centre.r, centre.g + 40) << "texture " << kind << " gloss " << gloss;
            EXPECT_GT(centre.r, centre.b + 40) << "texture " << kind << " gloss " << gloss;
        }
    }
}

// The window has no depth buffer; the 3D view's own one hides what stands behind, at every scale
// (nearest first, so without it the far box would be painted over the near one).
TEST_F(RenderTest, TheNearBoxHidesTheBigBoxBehindItAtEveryRenderScale) {
    AddRedBox();
    SceneObject& far = engine_.GetScene().CreateObject("blueBox");
    far.SetPosition({0, 1, -4});
    far.SetLocalScale({8, 4, 1});
    far.AddComponent<MeshRenderer>().materials = {"#0000FF"};
    for (int percent : {100, 67}) {
        renderer_->SetRenderScalePercent(percent);
        const RgbImage image = DrawToPng();
        const RgbImage::Pixel centre = image.At(kWidth / 2, kHeight / 2);
        EXPECT_GT(centre.r, centre.b + 40) << percent << " %: the red box in front";
        const RgbImage::Pixel beside = image.At(kWidth / 2 + kWidth / 8, kHeight / 2);
        EXPECT_GT(beside.b, beside.r + 40) << percent << " %: the blue box beside it";
    }
}

// At half resolution the 3D view still fills the window, and the UI keeps its full resolution.
TEST_F(RenderTest, ALowerRenderScaleStretchesTheViewAndLeavesTheUiSharp) {
    AddRedBox();
    AddButton("OK");
    const RgbImage full = DrawToPng();
    renderer_->SetRenderScalePercent(50);
    const RgbImage half = DrawToPng();
    ASSERT_EQ(half.width, kWidth);
    ASSERT_EQ(half.height, kHeight);
    const RgbImage::Pixel centre = half.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 140) << "the box is red";
    EXPECT_LT(centre.g, 60);
    EXPECT_GT(half.At(kWidth / 2, 8).b, 170) << "the sky reaches the top";
    EXPECT_GT(half.At(kWidth - 2, kHeight - 2).g, 60) << "the ground reaches the corner";
    EXPECT_EQ(WhitePixels(half, 10, kHeight - 50, 110, kHeight - 10),
              WhitePixels(full, 10, kHeight - 50, 110, kHeight - 10))
        << "the label is drawn as sharp as at full resolution";

    renderer_->SetRenderScalePercent(5);
    EXPECT_EQ(renderer_->RenderScalePercent(), FrameRenderer::kMinRenderScalePercent);
    renderer_->SetRenderScalePercent(100);
    EXPECT_EQ(DrawToPng().pixels, full.pixels) << "back to the full resolution, copied pixel for pixel";
}

// A backdrop over the whole window hides the 3D pass, which is then not drawn at all; one that
// lets any of it show (see-through, rounded, smaller) leaves it in; and the view comes back when
// the backdrop goes.
TEST_F(RenderTest, AWindowFillingBackdropHidesTheViewUntilItGoes) {
    struct Case {
        const char* name;
        float alpha;
        const char* sprite;
        float inset;
        bool hidesView;
    };
    const Case cases[] = {
        {"opaque square", 1, "square", 0, true},
        {"opaque panel over the canvas", 1, "", 0, true},
        {"see-through", 0.5f, "square", 0, false},
        {"a margin short", 1, "square", 20, false},
        {"round", 1, "circle", 0, false},
    };
    AddRedBox();
    SceneObject& canvas = engine_.GetScene().CreateObject("Backdrop");
    canvas.AddComponent<Canvas>();
    SceneObject& backdrop = canvas.CreateChild("background");
    auto& rect = backdrop.AddComponent<UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    Image& image = backdrop.AddComponent<Image>();
    // A canvas after the backdrop's is drawn over it.
    AddButton("OK");
    for (const Case& c : cases) {
        image.color = {0.2f, 0.6f, 0.3f, c.alpha};
        image.sprite = c.sprite;
        rect.size = {-2 * c.inset, -2 * c.inset};
        const RgbImage frame = DrawToPng();
        // The top-left corner: the backdrop's green, or some of the blue sky.
        const RgbImage::Pixel corner = frame.At(1, 1);
        if (c.hidesView) {
            EXPECT_TRUE(corner.g > 130 && corner.b < 100) << c.name;
        } else {
            EXPECT_GT(corner.b, 100) << c.name;
        }
        EXPECT_GT(WhitePixels(frame, 10, kHeight - 50, 110, kHeight - 10), 40) << c.name << ": the label";
    }

    image.color = {0.2f, 0.6f, 0.3f, 1};
    image.sprite = "square";
    rect.size = {0, 0};
    auto draws = [&](double realSeconds) {
        engine_.Tick(1.0 / 60);
        return renderer_->RenderIfChanged(engine_.GetScene(), input_, kWidth, kHeight, 0, realSeconds);
    };
    EXPECT_TRUE(draws(10));
    engine_.GetScene().Find("redBox")->SetPosition({0.1f, 1, 0});
    EXPECT_FALSE(draws(10.1)) << "what moves under the backdrop changes nothing on screen";
    backdrop.SetActive(false);
    EXPECT_TRUE(draws(10.2)) << "the backdrop went";
    const RgbImage::Pixel centre = DrawToPng().At(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(centre.r > 140 && centre.g < 60) << "the red box shows again";
}

// A frame equal to the one on screen is not drawn again until it changes or grows old; the water
// runs with game time, so a paused pond stands still too.
TEST_F(RenderTest, AStillFrameIsDrawnOnlyWhenSomethingChangesOrItGrowsOld) {
    AddRedBox();
    SceneObject& button = AddButton("OK");
    auto draws = [&](double gameSeconds, double realSeconds) {
        engine_.Tick(1.0 / 60);
        return renderer_->RenderIfChanged(engine_.GetScene(), input_, window_->PixelWidth(),
                                          window_->PixelHeight(), gameSeconds, realSeconds);
    };
    EXPECT_TRUE(draws(0, 10)) << "the first frame";
    EXPECT_FALSE(draws(0.5, 10.1)) << "nothing moved, and only water follows the clock";
    button.GetComponent<Image>()->color = {0.8f, 0.1f, 0.1f, 1};
    EXPECT_TRUE(draws(0.5, 10.2)) << "a colour changed";
    engine_.GetScene().Find("redBox")->SetPosition({0.1f, 1, 0});
    EXPECT_TRUE(draws(0.5, 10.3)) << "the box moved";
    button.GetComponentInChildren<TextLabel>()->text = "GO";
    EXPECT_TRUE(draws(0.5, 10.4)) << "a text changed";
    input_->TouchDown(0, {60, kHeight - 30});
    EXPECT_TRUE(draws(0.5, 10.5)) << "a finger holds the button";
    input_->TouchUp(0);
    EXPECT_TRUE(draws(0.5, 10.6));
    EXPECT_FALSE(draws(0.5, 10.7));
    EXPECT_TRUE(draws(0.5, 10.6 + FrameRenderer::kRedrawSeconds)) << "grown old";

    engine_.GetScene().Find("redBox")->GetComponent<MeshRenderer>()->Materials()[0].texture =
        TextureKind::Water;
    EXPECT_TRUE(draws(0.5, 12));
    EXPECT_TRUE(draws(0.6, 12.1)) << "the water runs";
    EXPECT_FALSE(draws(0.6, 12.2)) << "the water stands while the game is paused";
    EXPECT_TRUE(renderer_->RenderIfChanged(engine_.GetScene(), input_, kWidth / 2, kHeight / 2, 0.6, 12.3))
        << "a new window size";
}

TEST_F(RenderTest, GameWritesTheLastFrameOfTheDemoAsScreenshot) {
    renderer_.reset();
    window_.reset();
    LaunchOptions options;
    options.scene = DemoFarm::kSceneName;
    options.frames = 2;
    options.renderScalePercent = 100;
    options.screenshot = (folder_ / "demo.png").string();
    options.dataDir = (folder_ / "data").string();
    ASSERT_EQ(GameApp(options).Run(), 0);
    const RgbImage shot = FrameCapture::ReadPng(options.screenshot);
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 720);
    const RgbImage::Pixel sky = shot.At(640, 8);
    EXPECT_GT(sky.b, sky.r) << "sky above the field";

    // The 3D view of a lower render scale is stretched, so the edges of the field blur.
    options.renderScalePercent = 50;
    options.screenshot = (folder_ / "demo-half.png").string();
    ASSERT_EQ(GameApp(options).Run(), 0);
    const RgbImage half = FrameCapture::ReadPng(options.screenshot);
    ASSERT_EQ(half.width, 1280);
    // Between the HUD's panels: the field, the cotton and the barn.
    auto sharpness = [](const RgbImage& image) {
        long sum = 0;
        for (int y = 150; y < 350; ++y) {
            for (int x = 400; x < 1000; ++x) {
                sum += std::abs(image.At(x + 1, y).g - image.At(x, y).g);
            }
        }
        return sum;
    };
    EXPECT_LT(sharpness(half), sharpness(shot) * 4 / 5);
}

// The command line wins over the stored setting, which wins over the renderer's default.
TEST(RenderScaleChoice, CommandLineThenStoredSettingThenWhatSuitsTheRenderer) {
    struct Case {
        std::optional<int> commandLine;
        std::optional<int> stored;
        bool software;
        int percent;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, FrameRenderer::kSoftwareRenderScalePercent},
        {std::nullopt, std::nullopt, false, 100},
        {std::nullopt, 50, true, 50},
        {std::nullopt, 100, true, 100},
        {90, 50, true, 90},
        {100, std::nullopt, true, 100},
        {std::nullopt, 60, false, 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameRenderer::ChooseRenderScalePercent(c.commandLine, c.stored, c.software), c.percent)
            << c.commandLine.value_or(-1) << " " << c.stored.value_or(-1) << " " << c.software;
    }
    EXPECT_TRUE(FrameRenderer::IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(FrameRenderer::IsSoftwareRenderer("softpipe"));
    EXPECT_TRUE(FrameRenderer::IsSoftwareRenderer("Software Rasterizer"));
    EXPECT_FALSE(FrameRenderer::IsSoftwareRenderer("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
    EXPECT_FALSE(FrameRenderer::IsSoftwareRenderer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
}

// The startup card with texts of its length, as the game builds it before the first scene.
void BuildCard(Scene& scene) {
    StartupCard::Build(scene);
    scene.Find("StartupCard/title")->GetComponent<TextLabel>()->text = "Furrow";
    scene.Find("StartupCard/loading")->GetComponent<TextLabel>()->text = "Loading…";
}

// The card goes up through the window system before anything is compiled; the GL frame that
// replaces it must not change the picture.
TEST_F(RenderTest, TheStartupCardPaintedOnTheCpuIsThePictureTheUiPassDraws) {
    BuildCard(engine_.GetScene());
    FontLibrary fonts;
    const std::optional<WindowPicture> card = FlatUiPainter::Paint(engine_.GetScene(), fonts, kWidth, kHeight);
    ASSERT_TRUE(card.has_value());
    SDL_Window* sdlWindow = SDL_GetWindowFromID(window_->Id());
    ASSERT_TRUE(window_->ShowPicture(*card));
    const RgbImage shown = test::ReadXWindow(sdlWindow, kWidth, kHeight);
    ASSERT_EQ(shown.width, kWidth);
    const RgbImage drawn = DrawToPng();

    const RgbImage::Pixel background = shown.At(8, 8);
    EXPECT_GT(background.r, 230) << "the card's warm backdrop";
    EXPECT_GT(background.r, background.b + 80);
    int text = 0;
    int apart = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const RgbImage::Pixel a = shown.At(x, y);
            const RgbImage::Pixel b = drawn.At(x, y);
            text += std::abs(a.r - background.r) > 80 ? 1 : 0;
            apart += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 32 ? 1 : 0;
        }
    }
    EXPECT_GT(text, 800) << "the title and the loading line are painted";
    EXPECT_LT(apart, text / 50) << "only edge pixels of a glyph may differ much";
}

TEST_F(RenderTest, OnlyAFlatCanvasOverABackdropIsPaintedOnTheCpu) {
    FontLibrary fonts;
    AddButton("OK");
    EXPECT_FALSE(FlatUiPainter::Paint(engine_.GetScene(), fonts, kWidth, kHeight)) << "a button is not flat";
    engine_.GetScene().Find("Canvas")->SetActive(false);
    SceneObject& canvas = engine_.GetScene().CreateObject("Texts");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<TextLabel>().text = "no backdrop";
    EXPECT_FALSE(FlatUiPainter::Paint(engine_.GetScene(), fonts, kWidth, kHeight)) << "nothing under the text";

    BuildCard(engine_.GetScene());
    const std::optional<WindowPicture> card = FlatUiPainter::Paint(engine_.GetScene(), fonts, kWidth / 2, kHeight);
    ASSERT_TRUE(card.has_value());
    EXPECT_FALSE(window_->ShowPicture(*card)) << "a picture of another size is not shown";
}

TEST(FrameCapture, UnwritableAndUnreadableFilesNameThePath) {
    RgbImage image;
    image.width = image.height = 1;
    image.pixels = {1, 2, 3};
    EXPECT_THROW(
        {
            try {
                FrameCapture::WritePng(image, "/no/such/folder/shot.png");
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find("/no/such/folder/shot.png"), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(FrameCapture::ReadPng("/no/such/file.png"), std::runtime_error);
}

}  // namespace
}  // namespace furrow
