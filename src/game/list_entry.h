#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// Entry `index` of a scene list field, or an error that names the field: a level number or index
// that the scene's list does not cover is a fault of the scene content.
template <class T>
T& ListEntry(std::vector<T>& list, std::string_view field, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        throw std::out_of_range(std::string(field) + " has no entry " + std::to_string(index) + " (it has " +
                                std::to_string(list.size()) + ")");
    }
    return list[static_cast<std::size_t>(index)];
}

}  // namespace furrow
