#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace furrow::testing {

using Journal = std::vector<std::string>;

// Writes the touch callbacks its object hears as "<object>.<Callback>(<other object>)" and runs an
// optional reaction on each, as game triggers do.
class TouchRecorder : public Component {
public:
    Journal* journal = nullptr;
    std::function<void(const std::string& callback, Collider& other)> react;

protected:
    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }
    void OnContactEnter(Collider& other) override { Note("Contact", other); }
    void OnContactExit(Collider& other) override { Note("Parted", other); }

private:
    void Note(const std::string& callback, Collider& other) {
        journal->push_back(Object().Name() + "." + callback + "(" + other.Object().Name() + ")");
        if (react) {
            react(callback, other);
        }
    }
};

// An engine with a scene built of boxes and bodies, stepped one fixed step per Tick.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { engine.GetLog().StartCapture(); }

    SceneObject& Ground() {
        SceneObject& ground = engine.GetScene().CreateObject("Ground");
        ground.AddComponent<GroundCollider>();
        return ground;
    }
    // A static box, solid or trigger, that records what it hears.
    SceneObject& StaticBox(const std::string& name, Vec3 position, Vec3 size, bool trigger) {
        SceneObject& box = engine.GetScene().CreateObject(name);
        box.SetPosition(position);
        AddBox(box, size, trigger);
        Record(box);
        return box;
    }
    // A box on a body that records what it hears.
    SceneObject& BodyBox(const std::string& name, Vec3 position, Vec3 size, bool kinematic,
                         bool gravity = true) {
        SceneObject& box = engine.GetScene().CreateObject(name);
        box.SetPosition(position);
        AddBox(box, size, false);
        Rigidbody& body = box.AddComponent<Rigidbody>();
        body.mass = 10;
        body.isKinematic = kinematic;
        body.useGravity = gravity;
        Record(box);
        return box;
    }
    static BoxCollider& AddBox(SceneObject& object, Vec3 size, bool trigger) {
        auto& collider = object.AddComponent<BoxCollider>();
        collider.size = size;
        collider.isTrigger = trigger;
        return collider;
    }
    TouchRecorder& Record(SceneObject& object) {
        auto& recorder = object.AddComponent<TouchRecorder>();
        recorder.journal = &journal;
        return recorder;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(Time::fixedDeltaTime);
        }
    }
    Journal Take() { return std::exchange(journal, {}); }
    int CountOf(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
    PhysicsWorld& World() { return engine.System<PhysicsWorld>(); }

    Journal journal;  // outlives the engine
    Engine engine;
};

}  // namespace furrow::testing
