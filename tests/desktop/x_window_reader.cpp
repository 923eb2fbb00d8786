/*
 * Copies a window's pixels through Xlib into tightly packed RGB bytes, row by row from the top.
 */
#include "desktop/x_window_reader.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace furrow::test {

RgbImage ReadXWindow(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    // SDL reads the version from this struct, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    RgbImage result;
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return result;
    }
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // The image is also empty when X hands back none.
    if (image == nullptr) {
        return result;
    }
    result.width = width;
    result.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red is taken from the high byte, so 0x336699 gives 0x33, 0x66, 0x99.
            const unsigned long pixel = XGetPixel(image, x, y);
            result.pixels.push_back(static_cast<std::uint8_t>((pixel >> 16) & 0xff));
            result.pixels.push_back(static_cast<std::uint8_t>((pixel >> 8) & 0xff));
            result.pixels.push_back(static_cast<std::uint8_t>(pixel & 0xff));
        }
    }
    // XGetImage allocated the image; this frees it with its pixel data.
    XDestroyImage(image);
    return result;
}

}  // namespace furrow::test
