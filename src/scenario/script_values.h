#pragma once

#include <string>
#include <string_view>

namespace furrow {

// How scripts write values in reports: texts in double quotes, numbers in their shortest form.
std::string QuotedValue(std::string_view text);
std::string NumberValue(double value);

class NamedStatics;

// Why a static name does not work, with the closest registered name.
std::string UnknownStatic(const NamedStatics& statics, std::string_view name);

}  // namespace furrow
