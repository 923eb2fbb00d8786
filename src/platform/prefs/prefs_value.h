#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace furrow {

// A stored value: a 32-bit signed integer or a text (UTF-8 as the game wrote it, any bytes kept).
using PrefsValue = std::variant<std::int32_t, std::string>;

}  // namespace furrow
