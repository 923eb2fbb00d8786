#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow::testing {

// A component that writes every lifecycle callback it receives into a shared journal as
// "<object name>.<Callback>", so tests can compare whole sequences.
class JournalProbe : public Component {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnPhysicsStep() override { Note("OnPhysicsStep"); }
    void OnFrame() override { Note("OnFrame"); }
    void OnAfterFrame() override { Note("OnAfterFrame"); }
    void OnAppPause(bool paused) override { Note(paused ? "OnAppPause(true)" : "OnAppPause(false)"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* callback);
};

}  // namespace furrow::testing
