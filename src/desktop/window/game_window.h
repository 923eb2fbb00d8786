#pragma once

#include <SDL.h>

#include <string>

#include "desktop/window/window_picture.h"

namespace furrow {

struct WindowSettings {
    std::string title = "Furrow";
    // Client size in screen units (the drawable may have more pixels on a high-density display).
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // Never shown (tests and benchmarks under a virtual display still draw into it).
    bool hidden = false;
};

// The game's SDL2 window and its OpenGL 3.3 core context, current on the calling thread for the
// window's life. Construction throws std::runtime_error when there is no display or the driver
// offers no OpenGL 3.3 core context.
class GameWindow {
public:
    explicit GameWindow(const WindowSettings& settings);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Desktop-sized borderless fullscreen and back; F11 in the game.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return fullscreen_; }
    // Framebuffer size in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    // Pixels per screen unit along x and y (2 on a doubled high-density display).
    float PixelScaleX() const;
    float PixelScaleY() const;
    std::uint32_t Id() const { return SDL_GetWindowID(window_); }
    // Shows the frame just drawn; waits for the display's refresh when vsync is on.
    void Present();
    // Puts a picture of the window's pixel size on screen through the window system rather than
    // OpenGL, so that it needs nothing compiled; false where the window system cannot (see
    // PutPictureOnX11Window). The next Present replaces it.
    bool ShowPicture(const WindowPicture& picture);
    // Vsync on or off; false when the driver refuses to change it.
    bool SetVsync(bool on);
    // The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
    int RefreshRate() const;
    // "llvmpipe (LLVM 15.0.6, 256 bits) / 4.5 (Core Profile) Mesa 22.3.6"
    std::string Driver() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace furrow
