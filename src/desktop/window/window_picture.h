#pragma once

#include <cstdint>
#include <vector>

namespace furrow {

// A whole window's picture made on the CPU: `width` x `height` pixels, rows from the top, each
// pixel 0x00RRGGBB.
struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace furrow
