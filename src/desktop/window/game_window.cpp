/*
 * Opens an SDL window with an OpenGL 3.3 core context and answers questions about its size, scale,
 * refresh rate and driver. The constructor runs in a fixed order: video subsystem, context
 * attributes, window, context, then the settings that need a window or a current context. Failure
 * at any of the first steps throws std::runtime_error, so a constructed object holds both a window
 * and a context until its destructor. A frame reaches the screen through a buffer swap, or as a
 * picture handed to the X11 helper.
 */
#include "desktop/window/game_window.h"

#include <epoxy/gl.h>

#include <stdexcept>

#include "desktop/window/x11_picture.h"

namespace furrow {

namespace {
std::string SdlError(const std::string& what) {
    return "[window] " + what + ": " + SDL_GetError();
}
}  // namespace

GameWindow::GameWindow(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(SdlError("no display"));
    }
    // Without a display SDL falls back to drawing nowhere; only a driver asked for by name counts.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("[window] no display (neither X11 nor Wayland is reachable)");
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer: the 3D view is drawn into a framebuffer of its own that has one. Into a
    // window without it llvmpipe puts the 3D picture and the UI through cheaper paths.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (window_ == nullptr) {
        // The message is built before the cleanup, since further SDL calls may replace the text
        // SDL_GetError returns. The cleanup is done by hand because a throwing constructor never
        // runs the destructor.
        const std::string error = SdlError("cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(error);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        const std::string error = SdlError("no OpenGL 3.3 core context");
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(error);
    }
    SDL_GL_MakeCurrent(window_, context_);
    SetVsync(settings.vsync);
    SDL_SetWindowMinimumSize(window_, 320, 180);
    // A refused switch is not an error here: the window stays windowed and fullscreen_ is left
    // alone.
    if (settings.fullscreen) {
        SetFullscreen(true);
    }
}

// Releases in reverse order of creation.
GameWindow::~GameWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Uses the desktop's own resolution, so the display mode does not change. fullscreen_ follows only
// a switch that SDL accepted.
void GameWindow::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = fullscreen;
    }
}

int GameWindow::PixelWidth() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return width;
}

int GameWindow::PixelHeight() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return height;
}

// Drawable pixels per window unit: a window 1280 units wide with 2560 pixels gives 2. A zero width
// gives 1 instead of a division by zero.
float GameWindow::PixelScaleX() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return width > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(width) : 1.0f;
}

float GameWindow::PixelScaleY() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return height > 0 ? static_cast<float>(PixelHeight()) / static_cast<float>(height) : 1.0f;
}

void GameWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

bool GameWindow::ShowPicture(const WindowPicture& picture) {
    return PutPictureOnX11Window(window_, picture);
}

// Returns whether the driver took one of the requested intervals. The setting belongs to the
// current context, so one must exist first.
bool GameWindow::SetVsync(bool on) {
    // Adaptive vsync first (late frames tear instead of halving the rate), plain vsync else.
    if (on) {
        return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    }
    return SDL_GL_SetSwapInterval(0) == 0;
}

// In hertz; 0 means the rate is unknown, so callers must not divide by it unchecked.
int GameWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

// glGetString needs a current context; a null answer shows as "?".
std::string GameWindow::Driver() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer != nullptr ? renderer : "?") + " / " + (version != nullptr ? version : "?");
}

}  // namespace furrow
