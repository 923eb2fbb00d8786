#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace furrow {

// An RGB picture, rows from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 3

    struct Pixel {
        int r = 0, g = 0, b = 0;
    };
    // (x, y) from the top-left corner; must be inside.
    Pixel At(int x, int y) const;
};

// Reads what was drawn and writes screenshots.
class FrameCapture {
public:
    // The bound framebuffer's colour, `width` x `height` pixels from the lower-left corner.
    static RgbImage Read(int width, int height);
    // Throws std::runtime_error naming the file when it cannot be written.
    static void WritePng(const RgbImage& image, const std::string& path);
    // Throws std::runtime_error naming the file when it is missing or not an image.
    static RgbImage ReadPng(const std::string& path);
};

}  // namespace furrow
