/*
 * Copies a CPU-made picture into an X11 window with one XPutImage call. Everything that could make
 * the raw copy wrong is checked first: the window system, the size, the pixel count and the
 * visual's layout. Each mismatch returns false before anything is drawn.
 */
#include "desktop/window/x11_picture.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>

namespace furrow {

bool PutPictureOnX11Window(SDL_Window* window, const WindowPicture& picture) {
    SDL_SysWMinfo info;
    // SDL reads this version to know which layout of the struct the caller was built with, so it
    // must be set before the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* display = info.info.x11.display;
    const ::Window target = info.info.x11.window;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, target, &attributes) == 0 || attributes.width != picture.width ||
        attributes.height != picture.height || picture.pixels.size() != static_cast<std::size_t>(picture.width) *
                                                                           static_cast<std::size_t>(picture.height)) {
        return false;
    }
    const Visual* visual = attributes.visual;
    // These masks match 0x00RRGGBB, so the pixels need no conversion of their channels.
    if ((attributes.depth != 24 && attributes.depth != 32) || visual->red_mask != 0xff0000 ||
        visual->green_mask != 0xff00 || visual->blue_mask != 0xff) {
        return false;
    }
    // The image borrows the picture's pixels; XPutImage only reads them.
    XImage* image = XCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(const_cast<std::uint32_t*>(picture.pixels.data())),
                                 static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height), 32,
                                 picture.width * 4);
    if (image == nullptr) {
        return false;
    }
    // The pixels are 32-bit words in this machine's byte order; Xlib converts them for the server.
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    // Xlib takes the pixel size from the server's format for this depth; with any other than 32
    // bits the four-byte pixels would be misread.
    const bool fits = image->bits_per_pixel == 32;
    if (fits) {
        GC context = XCreateGC(display, target, 0, nullptr);
        XPutImage(display, target, context, image, 0, 0, 0, 0, static_cast<unsigned>(picture.width),
                  static_cast<unsigned>(picture.height));
        XFreeGC(display, context);
        // On screen before the caller says so.
        XSync(display, False);
    }
    // XDestroyImage also frees the image's data, which here belongs to the picture's vector, so it
    // is detached first.
    image->data = nullptr;
    XDestroyImage(image);
    return fits;
}

}  // namespace furrow
