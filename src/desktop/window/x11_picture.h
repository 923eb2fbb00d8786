#pragma once

#include <SDL.h>

#include "desktop/window/window_picture.h"

namespace furrow {

// Puts `picture` straight into an X11 window through the X server, no OpenGL involved: for a first
// picture while the GL driver still compiles what the first GL frame needs. False, and nothing
// drawn, when the window is not an X11 one, its size differs from the picture's or its visual is
// not 24-bit true colour.
bool PutPictureOnX11Window(SDL_Window* window, const WindowPicture& picture);

}  // namespace furrow
