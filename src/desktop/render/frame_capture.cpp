/*
 * Moves pictures between the framebuffer, memory and PNG files, in one layout throughout: three
 * bytes per pixel, rows from the top, no padding between rows. Read turns OpenGL's bottom-up rows
 * over to fit it, so WritePng can hand the bytes on as they are and At can find a pixel by
 * arithmetic alone.
 */
#include "desktop/render/frame_capture.h"

#include <epoxy/gl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <stdexcept>

namespace furrow {

// No bounds check is made. In a picture 4 wide, (1, 2) is pixel 2 * 4 + 1 = 9, so its red byte is
// at 27.
RgbImage::Pixel RgbImage::At(int x, int y) const {
    const std::size_t offset =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {pixels[offset], pixels[offset + 1], pixels[offset + 2]};
}

RgbImage FrameCapture::Read(int width, int height) {
    RgbImage image;
    image.width = width;
    image.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    // The default alignment of 4 pads rows: at width 5 a row of 15 bytes would take 16, skewing
    // the picture and running past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    // With height 3, row 0 is copied from row 2, row 1 from itself and row 2 from row 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    }
    return image;
}

void FrameCapture::WritePng(const RgbImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        stbi_write_png(path.c_str(), image.width, image.height, 3, image.pixels.data(), image.width * 3) ==
            0) {
        throw std::runtime_error("[render] cannot write screenshot " + path);
    }
}

RgbImage FrameCapture::ReadPng(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 3 makes stb_image convert to RGB whatever the file holds; `channels` receives the
    // file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (pixels == nullptr) {
        throw std::runtime_error("[render] cannot read image " + path + ": " + stbi_failure_reason());
    }
    RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(pixels,
                        pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    // The decoder's buffer is ours to free, once its bytes have been copied.
    stbi_image_free(pixels);
    return image;
}

}  // namespace furrow
