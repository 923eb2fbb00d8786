#pragma once

#include <string>

namespace furrow {

// The game's general numeric format for loading percentages: a float written with up to seven
// significant digits, no trailing zeros and no decimal point when nothing follows it, never in
// exponent form (45.5, 90, 0.125, 100.8, 0.3333333, 0.00000001). -0 and a value that is not a
// number show as 0.
std::string GeneralNumber(float value);

}  // namespace furrow
