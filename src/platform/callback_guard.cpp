/*
 * Turns a caught exception into one error line, rethrowing it so that the catch clauses can
 * recover its message.
 */
#include "platform/callback_guard.h"

#include <string>

#include "platform/component.h"
#include "platform/log.h"

namespace furrow {

void LogCallbackFailure(Log& log, const Component& component, std::string_view callback, std::exception_ptr error) {
    // Stays as it is when the thrown object does not derive from std::exception.
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        what = exception.what();
    } catch (...) {
    }
    log.Error("[engine] " + component.Path() + " " + std::string(callback) + ": " + what);
}

}  // namespace furrow
