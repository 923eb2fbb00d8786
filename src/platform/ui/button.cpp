/*
 * Carries out a button press: each binding is resolved from the parallel lists to a component, an
 * operation and a typed argument, and called through GuardedCall; the onClick listeners follow.
 * Press and BindingErrors share Resolve, so both describe a fault in the same words. Nothing
 * resolved is kept between presses, so changes to the scene or the lists count from the next
 * press.
 */
#include "platform/ui/button.h"

#include <charconv>

#include "platform/callback_guard.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/replay/input_tape.h"
#include "platform/scene_object.h"
#include "platform/type_info.h"

namespace furrow {

namespace {

// The whole text must be used up: "12" parses as an int, while "12a", "3.5", " 12" and an empty
// text fail.
template <class N>
bool ParseNumber(const std::string& text, N& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

}  // namespace

void Button::Describe(TypeBuilder<Button>& type) {
    type.Extends<Selectable>();
    type.Field("onClickTargets", &Button::onClickTargets);
    type.Field("onClickCalls", &Button::onClickCalls);
    type.Field("onClickArguments", &Button::onClickArguments);
    type.Field("onClickObjectArguments", &Button::onClickObjectArguments);
}

// The result tells whether the button accepted the press, not whether its bindings worked: it is
// true even if every binding was faulty.
bool Button::Press() {
    if (!CanPress()) {
        return false;
    }
    // Noted before any binding runs, so the press is on the tape ahead of whatever the bindings
    // cause. Without an InputTape the press goes unrecorded.
    if (InputTape* tape = GetEngine().FindSystem<InputTape>()) {
        tape->NotePress(*this);
    }
    // The lists are read again at each step: a bound operation may change this button.
    for (std::size_t index = 0; index < onClickTargets.size(); ++index) {
        ResolvedCall call;
        if (std::string fault = Resolve(index, call); !fault.empty()) {
            GetLog().Error("[ui] " + Object().Path() + ": binding " + std::to_string(index) + ": " + fault);
            continue;
        }
        GuardedCall(GetLog(), *call.component, call.operation->name,
                    [&] { call.operation->invoke(*call.component, call.argument); });
    }
    onClick.Invoke();
    return true;
}

void Button::AddBinding(SceneObject& target, std::string call, std::string argument) {
    onClickTargets.emplace_back(target);
    // Resizing keeps the new call at the index of its target. With three targets and one call,
    // adding a binding pads the calls to four and fills the last, leaving two empty ones between.
    onClickCalls.resize(onClickTargets.size());
    onClickCalls.back() = std::move(call);
    if (!argument.empty()) {
        onClickArguments.resize(onClickTargets.size());
        onClickArguments.back() = std::move(argument);
    }
}

std::vector<std::string> Button::BindingErrors() const {
    std::vector<std::string> errors;
    for (std::size_t index = 0; index < onClickTargets.size(); ++index) {
        ResolvedCall call;
        if (std::string fault = Resolve(index, call); !fault.empty()) {
            errors.push_back("binding " + std::to_string(index) + ": " + fault);
        }
    }
    return errors;
}

// Checks target, call text, component, operation and argument in that order and reports the first
// fault. `out` may be partly filled when a fault is returned, so it must not be used then.
std::string Button::Resolve(std::size_t index, ResolvedCall& out) const {
    SceneObject* target = onClickTargets[index].Get();
    if (target == nullptr) {
        return "no target object";
    }
    const std::string call = index < onClickCalls.size() ? onClickCalls[index] : std::string();
    // Splits at the last dot: "Shop.Open" gives "Shop" and "Open". A text with no dot, or with
    // nothing before or after it, is refused.
    const std::size_t dot = call.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size()) {
        return "call \"" + call + "\" is not ComponentType.Operation";
    }
    const std::string typeName = call.substr(0, dot);
    const std::string operationName = call.substr(dot + 1);
    out.component = target->FindComponent(typeName);
    if (out.component == nullptr) {
        return target->Path() + " has no " + typeName;
    }
    out.operation = out.component->Type().FindOperation(operationName);
    if (out.operation == nullptr) {
        return typeName + " has no operation " + operationName;
    }
    // A missing entry reads as empty text, which suits None and String operations but fails to
    // parse for the numeric ones.
    const std::string text = index < onClickArguments.size() ? onClickArguments[index] : std::string();
    switch (out.operation->arg) {
        case ArgKind::None:
            if (!text.empty()) {
                return operationName + " takes no argument, given \"" + text + "\"";
            }
            out.argument = std::monostate{};
            break;
        case ArgKind::Int: {
            int value = 0;
            if (!ParseNumber(text, value)) {
                return operationName + " takes a whole number, given \"" + text + "\"";
            }
            out.argument = value;
            break;
        }
        case ArgKind::Float: {
            float value = 0;
            if (!ParseNumber(text, value)) {
                return operationName + " takes a number, given \"" + text + "\"";
            }
            out.argument = value;
            break;
        }
        case ArgKind::String:
            out.argument = text;
            break;
        case ArgKind::Object:
            // A missing or empty reference is passed on without a fault, so the operation itself
            // must handle it.
            out.argument =
                index < onClickObjectArguments.size() ? onClickObjectArguments[index] : Ref<SceneObject>();
            break;
    }
    return {};
}

}  // namespace furrow
