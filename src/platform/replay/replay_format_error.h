#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace furrow {

// A replay file that cannot be read: damaged, cut short, from another program or from a newer
// game. The message names the byte offset and the field that was being read there.
class ReplayFormatError : public std::runtime_error {
public:
    ReplayFormatError(std::size_t offset, std::string field, std::string problem)
        : std::runtime_error("byte " + std::to_string(offset) + " (" + field + "): " + problem),
          offset_(offset),
          field_(std::move(field)),
          problem_(std::move(problem)) {}

    std::size_t Offset() const { return offset_; }
    const std::string& Field() const { return field_; }
    const std::string& Problem() const { return problem_; }
    // The same fault in a file where the bytes read began at `base`.
    ReplayFormatError Shifted(std::size_t base) const { return {offset_ + base, field_, problem_}; }

private:
    std::size_t offset_;
    std::string field_;
    std::string problem_;
};

}  // namespace furrow
