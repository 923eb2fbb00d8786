#pragma once

#include <stdexcept>

namespace furrow {

// What the harness cannot do as asked: a path that names nothing or several objects, an object
// without the control a check reads, a subsystem this build lacks. The text says which and why.
class PlayHarnessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace furrow
