#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/operation_info.h"
#include "platform/ref.h"
#include "platform/type_builder.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace furrow {

class SceneObject;

// A button. A press calls its bindings in order, then the listeners of onClick. Binding i is
//   onClickTargets[i]           the object whose component is called
//   onClickCalls[i]             "ComponentType.Operation", an operation registered by Describe
//   onClickArguments[i]         the argument as text: a whole number for int operations, a number
//                               for float ones, the text itself for string ones; empty or
//                               missing for operations without an argument
//   onClickObjectArguments[i]   the argument of operations that take an object (may be empty)
// The argument lists may be shorter than the targets. In a scene file:
//   "onClickTargets": ["@Canvas/garage"], "onClickCalls": ["TractorSelection.DoLoadingAnimation"],
//   "onClickObjectArguments": ["@Canvas/modePanel"]
// A binding that cannot be called (no such component or operation, an argument that does not fit)
// is logged with the button's path and skipped; the other bindings still run.
class Button : public Selectable {
public:
    std::vector<Ref<SceneObject>> onClickTargets;
    std::vector<std::string> onClickCalls;
    std::vector<std::string> onClickArguments;
    std::vector<Ref<SceneObject>> onClickObjectArguments;
    // Code listeners, after the bindings.
    UiEvent<> onClick;

    static void Describe(TypeBuilder<Button>& type);

    bool Press() override;

    // Adds a binding in code (tests and tools; scenes set the lists).
    void AddBinding(SceneObject& target, std::string call, std::string argument = {});
    // What is wrong with each binding that cannot be called, one text per fault ("binding 1: ...").
    std::vector<std::string> BindingErrors() const;

private:
    struct ResolvedCall {
        Component* component = nullptr;
        const OperationInfo* operation = nullptr;
        OperationArg argument;
    };

    // Returns the fault of binding `index`, or an empty text when `out` is ready to call.
    std::string Resolve(std::size_t index, ResolvedCall& out) const;
};

}  // namespace furrow
