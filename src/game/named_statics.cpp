/*
 * Keeps a table of names, pointers to static integers and launch values, searched linearly in
 * order of registration. Writing through a pointer from Find changes the static itself.
 */
#include "game/named_statics.h"

#include <algorithm>
#include <stdexcept>

namespace furrow {

void NamedStatics::Add(std::string name, int& value, int launchValue) {
    // A second entry of the same name could never be reached, since Find returns the first match.
    if (Find(name) != nullptr) {
        throw std::logic_error("static " + name + " is registered twice");
    }
    entries_.push_back({std::move(name), &value, launchValue});
}

int* NamedStatics::Find(std::string_view name) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.name == name; });
    return found == entries_.end() ? nullptr : found->value;
}

std::vector<std::string> NamedStatics::Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) {
        names.push_back(entry.name);
    }
    return names;
}

void NamedStatics::ResetToLaunchValues() {
    for (const Entry& entry : entries_) {
        *entry.value = entry.launchValue;
    }
}

}  // namespace furrow
