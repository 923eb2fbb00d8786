#pragma once

#include <sys/types.h>

#include <string>

namespace furrow {

// A private X server (Xvfb) for tests and benchmarks, running for the life of this object. It
// picks a free display number itself and $DISPLAY is pointed at it, so windows opened afterwards
// draw there through Mesa's software renderer whatever display the developer has.
class VirtualDisplay {
public:
    explicit VirtualDisplay(int width = 1280, int height = 720);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Ready() const { return error_.empty(); }
    // Why the server could not be started; empty when Ready.
    const std::string& Error() const { return error_; }
    // ":99"
    const std::string& Name() const { return name_; }

private:
    pid_t server_ = -1;
    std::string name_;
    std::string error_;
};

}  // namespace furrow
