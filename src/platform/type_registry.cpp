/*
 * Maps type names to TypeInfo pointers it does not own, and ranks the known names by edit distance
 * for suggestions.
 */
#include "platform/type_registry.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace furrow {

void TypeRegistry::Add(const TypeInfo& type) {
    // emplace keeps an existing entry, so after a failed insertion `position` shows the earlier
    // type to compare with.
    auto [position, inserted] = types_.emplace(type.name, &type);
    if (!inserted && position->second != &type) {
        throw std::logic_error("two component types are named " + type.name);
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto position = types_.find(name);
    return position == types_.end() ? nullptr : position->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    all.reserve(types_.size());
    for (const auto& [name, type] : types_) {
        all.push_back(type);
    }
    return all;
}

std::vector<std::string> TypeRegistry::Closest(std::string_view name, std::size_t count) const {
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (const auto& [candidate, type] : types_) {
        scored.emplace_back(EditDistance(name, candidate), candidate);
    }
    // Pairs sort by distance and then by name, so equally close names come out in alphabetical
    // order.
    std::sort(scored.begin(), scored.end());
    std::vector<std::string> closest;
    for (std::size_t i = 0; i < scored.size() && i < count; ++i) {
        closest.push_back(scored[i].second);
    }
    return closest;
}

// Keeps one row of the distance table: after pass i, row[j] is the cost of turning the first i
// characters of `a` into the first j of `b`. "cat" and "cut" give 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, as the next column needs it as its
            // diagonal.
            std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace furrow
