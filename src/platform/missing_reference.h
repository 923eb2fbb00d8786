#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace furrow {

// Thrown when an empty Ref is used: the field was never set in the scene, or its target has been
// destroyed. The engine catches it around every callback and logs it with the object path.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(std::string_view field)
        : std::runtime_error("missing reference: " + std::string(field) + " is empty"), field_(field) {}

    const std::string& Field() const { return field_; }

private:
    std::string field_;
};

}  // namespace furrow
