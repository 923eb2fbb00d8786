#pragma once

#include <SDL.h>

#include "desktop/render/frame_capture.h"

namespace furrow::test {

// What the X server shows in the top-left `width` x `height` pixels of the window, read back past
// OpenGL; empty when the window is not an X11 one.
RgbImage ReadXWindow(SDL_Window* window, int width, int height);

}  // namespace furrow::test
