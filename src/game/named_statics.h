#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// The static values that carry a choice from one scene to the next ("LevelManager.levelNumber"),
// reachable by their class-qualified name, so that scenario scripts and tools can set and check
// them without knowing the rooms that declare them. Each entry remembers the value the game starts
// with, because a new run of the game (a scenario, a scene test) starts from launch values.
class NamedStatics {
public:
    // `value` must outlive the table (a static field); `launchValue` is its initialiser.
    void Add(std::string name, int& value, int launchValue);

    // nullptr when no static of that name is registered.
    int* Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    void ResetToLaunchValues();

private:
    struct Entry {
        std::string name;
        int* value = nullptr;
        int launchValue = 0;
    };
    std::vector<Entry> entries_;
};

}  // namespace furrow
