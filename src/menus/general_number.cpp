#include "menus/general_number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace furrow {

namespace {
constexpr int kSignificantDigits = 7;
}

std::string GeneralNumber(float value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    const double number = value;
    // Digits after the point so that seven significant ones show, counted from the first that is
    // not zero: 45.5 takes five, 0.333 seven.
    const int exponent = number == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(number))));
    const int decimals = std::max(0, kSignificantDigits - 1 - exponent);
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, number);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    if (text == "-0") {
        text = "0";
    }
    return text;
}

}  // namespace furrow
