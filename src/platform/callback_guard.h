#pragma once

#include <exception>
#include <string_view>

namespace furrow {

class Component;
class Log;

// Logs what a component callback threw, with the object path, and lets the engine go on.
void LogCallbackFailure(Log& log, const Component& component, std::string_view callback, std::exception_ptr error);

// Calls `call`; a fault in one component never stops the others.
template <class F>
void GuardedCall(Log& log, const Component& component, std::string_view callback, F&& call) {
    try {
        call();
    } catch (...) {
        LogCallbackFailure(log, component, callback, std::current_exception());
    }
}

}  // namespace furrow
