#pragma once

#include <optional>

#include "desktop/window/window_picture.h"

namespace furrow {

class FontLibrary;
class Scene;

// Paints on the CPU the UI of a scene made only of a backdrop and flat layers over it: square
// images without fills, and texts. That is the startup card, which the window system can then show
// before the GL driver has compiled anything. The texts are laid out as the UI pass lays them out,
// with the same atlases, so the GL frame that follows shows the same picture. A scene with more
// than that (rounded panels, buttons, sliders, toggles, scroll views, or no backdrop over the whole
// window) gives nothing, and waits for the UI pass.
class FlatUiPainter {
public:
    static std::optional<WindowPicture> Paint(const Scene& scene, FontLibrary& fonts, int width, int height);
};

}  // namespace furrow
