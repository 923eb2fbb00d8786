#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/type_builder.h"

namespace furrow {

// The component types that scene files may name, by type name. Each engine has one; the engine's
// own types are added when it is made, the game adds its types at start-up.
class TypeRegistry {
public:
    template <class T>
    void Add() {
        Add(TypeOf<T>());
    }
    // Adding the same type twice is harmless; two different types with one name are a logic error.
    void Add(const TypeInfo& type);

    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;
    // Registered names closest to `name`, for "did you mean" hints.
    std::vector<std::string> Closest(std::string_view name, std::size_t count = 3) const;

private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

// Edit distance between two names, for suggestions.
std::size_t EditDistance(std::string_view a, std::string_view b);

}  // namespace furrow
