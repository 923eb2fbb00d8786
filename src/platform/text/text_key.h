#pragma once

#include <string_view>

namespace furrow {

// A text the code shows, by its key in the string table, with the number of values it puts into
// the text's "{0}", "{1}", ... (0 for a plain text). Declared once, in the list of its layer, so
// the table's check at start-up knows every key the code asks for.
struct TextKey {
    std::string_view name;
    int arguments = 0;
};

}  // namespace furrow
