#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/ref.h"

namespace furrow {

// The argument kinds an operation bound by name (buttons, delayed calls, scripts) may take.
enum class ArgKind { None, Int, Float, String, Object };

std::string_view ArgKindName(ArgKind kind);

using OperationArg = std::variant<std::monostate, int, float, std::string, Ref<SceneObject>>;

// One operation of a component type, callable by name.
struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Expects an argument of kind `arg` (monostate for None); callers check before calling.
    std::function<void(Component&, const OperationArg&)> invoke;
};

}  // namespace furrow
