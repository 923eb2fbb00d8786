/*
 * Owns the object tree under one world object and takes components through their life: created,
 * enabled, started, run in the phase lists, disabled, destroyed. Changes to the tree end in
 * RefreshActivity, which compares the activity each object should have with the one it has and
 * calls components only for the difference. A component's first OnStart waits for RunStarts, and
 * only then does it join the phase lists. Destroy merely queues; FlushDestroys does the work
 * through DestroyNow. Since callbacks may change the scene, flags are set before a callback runs
 * and state is checked again after it.
 */
#include "platform/scene.h"

#include <algorithm>
#include <functional>

#include "platform/callback_guard.h"
#include "platform/engine.h"

namespace furrow {

namespace {

// Preorder: every object comes after its parent, so walking it backwards visits children first.
void CollectPreorder(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectPreorder(object.Child(i), out);
    }
}

}  // namespace

Scene::Scene(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<SceneObject>("(world)")),
      physicsList_(&Component::physicsSlot_),
      frameList_(&Component::frameSlot_),
      afterFrameList_(&Component::afterFrameSlot_) {
    world_->scene_ = this;
    // Set by hand, because RefreshActivity would find no parent and take the world object for
    // inactive.
    world_->activeInHierarchy_ = true;
}

Scene::~Scene() {
    // The count is read anew each round, since an OnDestroy callback may change the list.
    while (world_->ChildCount() > 0) {
        DestroyNow(world_->Child(world_->ChildCount() - 1));
    }
}

SceneObject& Scene::CreateObject(std::string name) {
    return Adopt(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject& parentObject = parent != nullptr ? *parent : *world_;
    // Taken before the move below, which leaves `object` empty.
    SceneObject& adopted = *object;
    object->parent_ = &parentObject;
    parentObject.children_.push_back(std::move(object));
    // The whole tree needs its scene before the refresh, which takes an object of another scene
    // for inactive.
    AttachTree(adopted);
    RefreshActivity(adopted);
    return adopted;
}

void Scene::AttachTree(SceneObject& object) {
    object.scene_ = this;
    for (const auto& child : object.children_) {
        AttachTree(*child);
    }
}

void Scene::AdoptAll(std::vector<std::unique_ptr<SceneObject>> objects) {
    std::vector<SceneObject*> tops;
    tops.reserve(objects.size());
    for (auto& object : objects) {
        SceneObject& adopted = *object;
        object->parent_ = world_.get();
        world_->children_.push_back(std::move(object));
        AttachTree(adopted);
        tops.push_back(&adopted);
    }
    // One refresh for the whole batch, so that every OnCreate in it comes before the first
    // OnEnable. Adopting the objects one by one would enable the first before the second was
    // created.
    RefreshActivity(tops);
}

SceneObject& Scene::Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = original.Clone();
    SceneObject& placed = *copy;
    // Place before it comes to life, so that OnCreate already sees the final pose.
    if (parent == nullptr) {
        copy->SetLocalPosition(position);
        copy->SetLocalRotation(rotation);
    } else {
        // The parent is lent to the copy only while its pose is set. The copy is not yet among the
        // parent's children; Adopt makes the real link in both directions.
        copy->parent_ = parent;
        copy->SetPosition(position);
        copy->SetRotation(rotation);
        copy->parent_ = nullptr;
    }
    Adopt(std::move(copy), parent);
    return placed;
}

void Scene::SetParent(SceneObject& object, SceneObject* parent) {
    SceneObject& newParent = parent != nullptr ? *parent : *world_;
    // Besides the case where nothing changes, this refuses a parent that is the object itself or
    // lies below it, which would cut the subtree off from the world in a cycle.
    if (object.parent_ == &newParent || &object == &newParent || object.IsAncestorOf(newParent)) {
        return;
    }
    // Read under the old parent and written back under the new one, so the object keeps its pose
    // in the world across the move.
    const Vec3 position = object.Position();
    const Quat rotation = object.Rotation();
    auto& siblings = object.parent_->children_;
    auto owned = std::find_if(siblings.begin(), siblings.end(),
                              [&](const auto& child) { return child.get() == &object; });
    std::unique_ptr<SceneObject> moving = std::move(*owned);
    siblings.erase(owned);
    moving->parent_ = &newParent;
    newParent.children_.push_back(std::move(moving));
    object.SetPosition(position);
    object.SetRotation(rotation);
    // Calls components only if the move changes activity, as from an active parent to an inactive
    // one. Between two active parents nobody is disabled or enabled.
    RefreshActivity(object);
}

SceneObject* Scene::Find(std::string_view path) const {
    constexpr std::string_view anywhere = "**/";
    if (path.starts_with(anywhere)) {
        path.remove_prefix(anywhere.size());
        std::size_t slash = path.find('/');
        std::vector<SceneObject*> named = FindAllNamed(path.substr(0, slash));
        if (named.size() != 1) {
            return nullptr;
        }
        return slash == std::string_view::npos ? named.front() : named.front()->Find(path.substr(slash + 1));
    }
    return world_->Find(path);
}

// Walks the whole tree on each call. Inactive objects are found too, in preorder, and the world
// object is left out.
std::vector<SceneObject*> Scene::FindAllNamed(std::string_view name) const {
    std::vector<SceneObject*> all;
    CollectPreorder(*world_, all);
    std::erase_if(all, [&](SceneObject* object) { return object == world_.get() || object->Name() != name; });
    return all;
}

std::vector<SceneObject*> Scene::FindAllTagged(std::string_view tag) const {
    std::vector<SceneObject*> all;
    CollectPreorder(*world_, all);
    std::erase_if(all, [&](SceneObject* object) { return object == world_.get() || object->Tag() != tag; });
    return all;
}

void Scene::RefreshActivity(SceneObject& top) {
    RefreshActivity(std::vector<SceneObject*>{&top});
}

// First settles the activity of all objects, then calls components, so that a callback already
// sees the final state of the whole part. Switching off a parent with two active children puts all
// three in turnedOff, although activeSelf_ of the children stays true.
void Scene::RefreshActivity(const std::vector<SceneObject*>& tops) {
    std::vector<SceneObject*> subtree;
    for (SceneObject* top : tops) {
        CollectPreorder(*top, subtree);
    }
    std::vector<SceneObject*> turnedOn;
    std::vector<SceneObject*> turnedOff;
    for (SceneObject* object : subtree) {
        // Relies on preorder: the parent's new state is already stored when its children read it.
        const bool parentActive = object->parent_ != nullptr && object->parent_->activeInHierarchy_;
        const bool active =
            parentActive && object->activeSelf_ && !object->destroying_ && object->scene_ == this;
        if (active != object->activeInHierarchy_) {
            object->activeInHierarchy_ = active;
            (active ? turnedOn : turnedOff).push_back(object);
        }
    }
    // Backwards on both levels, so children are disabled before their parents and later components
    // before earlier ones, the reverse of enabling.
    for (auto object = turnedOff.rbegin(); object != turnedOff.rend(); ++object) {
        for (int i = (*object)->ComponentCount() - 1; i >= 0; --i) {
            Component& component = (*object)->ComponentAt(i);
            if (component.live_) {
                DisableComponent(component);
            }
        }
    }
    // Every component of the newly active part is created before any of them is enabled, so that
    // OnEnable can rely on every static instance of that part.
    for (SceneObject* object : turnedOn) {
        // Activity is checked again for each component, because a callback may switch the object
        // off midway.
        for (int i = 0; i < object->ComponentCount() && object->activeInHierarchy_; ++i) {
            CreateComponent(object->ComponentAt(i));
        }
    }
    for (SceneObject* object : turnedOn) {
        for (int i = 0; i < object->ComponentCount() && object->activeInHierarchy_; ++i) {
            Component& component = object->ComponentAt(i);
            // An earlier callback may already have enabled or destroyed this component.
            if (component.enabled_ && component.created_ && !component.live_ && !component.destroyed_) {
                EnableComponent(component);
            }
        }
    }
}

void Scene::CreateComponent(Component& component) {
    if (component.created_ || component.destroyed_) {
        return;
    }
    // Set before the call, so that a refresh from inside OnCreate does not create the component
    // again. It is never cleared here, so switching off and on brings no second OnCreate.
    component.created_ = true;
    GuardedCall(engine_.GetLog(), component, "OnCreate", [&] { component.OnCreate(); });
}

void Scene::EnableComponent(Component& component) {
    if (component.live_ || component.destroyed_) {
        return;
    }
    // Set before OnEnable, so that the callback can switch the component off again and the check
    // below notices it.
    component.live_ = true;
    GuardedCall(engine_.GetLog(), component, "OnEnable", [&] { component.OnEnable(); });
    if (!component.live_) {
        return;  // switched off again from inside OnEnable
    }
    if (!component.started_) {
        // Switching off and on again before RunStarts must not queue the component twice. Until
        // OnStart has run it joins no phase list; when enabled later, it goes straight into the
        // lists it does not skip.
        if (!component.startQueued_) {
            component.startQueued_ = true;
            pendingStarts_.emplace_back(component);
        }
        return;
    }
    if (!component.skipsPhysicsStep_) {
        physicsList_.Add(component);
    }
    if (!component.skipsFrame_) {
        frameList_.Add(component);
    }
    if (!component.skipsAfterFrame_) {
        afterFrameList_.Add(component);
    }
}

void Scene::DisableComponent(Component& component) {
    if (!component.live_) {
        return;
    }
    // Cleared first, so that a nested call returns at once. OnDisable then runs with the component
    // out of the phases and its earlier routines stopped.
    component.live_ = false;
    RemoveFromPhases(component);
    engine_.Routines().StopAll(component);
    GuardedCall(engine_.GetLog(), component, "OnDisable", [&] { component.OnDisable(); });
}

// Also called for components that are in none of the lists, such as one disabled before its
// OnStart.
void Scene::RemoveFromPhases(Component& component) {
    physicsList_.Remove(component);
    frameList_.Remove(component);
    afterFrameList_.Remove(component);
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyQueued_ || &object == world_.get()) {
        return;
    }
    if (object.scene_ != this) {
        throw std::logic_error("cannot destroy " + object.Path() + ": it is not in this scene");
    }
    // Keeps the object to one entry in the queue. It stays in the tree and goes on running until
    // FlushDestroys.
    object.destroyQueued_ = true;
    destroyObjects_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyQueued_) {
        return;
    }
    component.destroyQueued_ = true;
    destroyComponents_.emplace_back(component);
}

void Scene::FlushDestroys() {
    // Callbacks of destroyed objects may destroy more; keep going until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Moved out before the loop, because an OnDestroy callback may append to the queue; such
        // entries are handled in the next round. A Ref whose target has gone in the meantime gives
        // null and is skipped.
        std::vector<Ref<Component>> components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (const Ref<Component>& component : components) {
            if (Component* target = component.Get()) {
                DestroyNow(*target);
            }
        }
        std::vector<Ref<SceneObject>> objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (const Ref<SceneObject>& object : objects) {
            if (SceneObject* target = object.Get()) {
                DestroyNow(*target);
            }
        }
    }
}

void Scene::DestroyAllExceptKept() {
    for (int i = world_->ChildCount() - 1; i >= 0; --i) {
        // The index is checked again because callbacks may have removed further children. Only the
        // flag of the world's direct children counts: a kept object deeper down goes with its top
        // object.
        if (i < world_->ChildCount() && !world_->Child(i).keptAcrossLoads_) {
            DestroyNow(world_->Child(i));
        }
    }
}

void Scene::DestroyNow(SceneObject& object) {
    if (object.destroying_) {
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectPreorder(object, subtree);
    for (SceneObject* part : subtree) {
        // The whole subtree is marked before the refresh, which then takes all of it for inactive.
        // So OnDisable has run throughout the subtree before the first OnDestroy, and a nested
        // DestroyNow on a part of it returns at once.
        part->destroying_ = true;
    }
    RefreshActivity(object);
    for (auto part = subtree.rbegin(); part != subtree.rend(); ++part) {
        for (int i = (*part)->ComponentCount() - 1; i >= 0; --i) {
            Component& component = (*part)->ComponentAt(i);
            if (component.destroyed_) {
                continue;
            }
            component.destroyed_ = true;
            // Needed although disabling stopped them already: OnDisable may have started new ones,
            // and a scheduler entry holds a plain pointer to its owner.
            engine_.Routines().StopAll(component);
            RemoveFromPhases(component);
            // A component whose object was never active had no OnCreate and gets no OnDestroy
            // either.
            if (component.created_) {
                GuardedCall(engine_.GetLog(), component, "OnDestroy", [&] { component.OnDestroy(); });
            }
        }
    }
    SceneObject* parent = object.parent_;
    auto& siblings = parent->children_;
    auto owned = std::find_if(siblings.begin(), siblings.end(),
                              [&](const auto& child) { return child.get() == &object; });
    if (owned != siblings.end()) {
        // Held until the end of the block, so the object and its children are freed after the
        // parent's list is in order again.
        std::unique_ptr<SceneObject> doomed = std::move(*owned);
        siblings.erase(owned);
    }
}

void Scene::DestroyNow(Component& component) {
    if (component.destroyed_) {
        return;
    }
    // The object itself lives on here, so the component is disabled directly instead of through a
    // refresh.
    if (component.live_) {
        DisableComponent(component);
    }
    component.destroyed_ = true;
    engine_.Routines().StopAll(component);
    RemoveFromPhases(component);
    if (component.created_) {
        GuardedCall(engine_.GetLog(), component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    auto& owned = component.object_->components_;
    auto found =
        std::find_if(owned.begin(), owned.end(), [&](const auto& item) { return item.get() == &component; });
    if (found != owned.end()) {
        std::unique_ptr<Component> doomed = std::move(*found);
        owned.erase(found);
    }
}

void Scene::BroadcastAppPause(bool paused) {
    std::vector<SceneObject*> all;
    CollectPreorder(*world_, all);
    // A snapshot, since a callback may destroy, disable or add components. Each one is checked
    // again just before its call, and those that come alive during the broadcast are not told.
    std::vector<Ref<Component>> live;
    for (SceneObject* object : all) {
        for (int i = 0; i < object->ComponentCount(); ++i) {
            if (object->ComponentAt(i).live_) {
                live.emplace_back(object->ComponentAt(i));
            }
        }
    }
    for (const Ref<Component>& component : live) {
        if (Component* target = component.Get(); target != nullptr && target->live_) {
            GuardedCall(engine_.GetLog(), *target, "OnAppPause", [&] { target->OnAppPause(paused); });
        }
    }
}

template <class F>
void Scene::SendToLive(SceneObject& object, const char* callback, F&& call) {
    // The same kind of snapshot as in BroadcastAppPause, for the components of one object and
    // without its children.
    std::vector<Ref<Component>> live;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (object.ComponentAt(i).live_) {
            live.emplace_back(object.ComponentAt(i));
        }
    }
    for (const Ref<Component>& component : live) {
        if (Component* target = component.Get(); target != nullptr && target->live_) {
            GuardedCall(engine_.GetLog(), *target, callback, [&] { call(*target); });
        }
    }
}

// This method and the four below differ only in the callback they pass on.
void Scene::SendTriggerEnter(SceneObject& object, Collider& other) {
    SendToLive(object, "OnTriggerEnter", [&](Component& component) { component.OnTriggerEnter(other); });
}

void Scene::SendTriggerStay(SceneObject& object, Collider& other) {
    SendToLive(object, "OnTriggerStay", [&](Component& component) { component.OnTriggerStay(other); });
}

void Scene::SendTriggerExit(SceneObject& object, Collider& other) {
    SendToLive(object, "OnTriggerExit", [&](Component& component) { component.OnTriggerExit(other); });
}

void Scene::SendContactEnter(SceneObject& object, Collider& other) {
    SendToLive(object, "OnContactEnter", [&](Component& component) { component.OnContactEnter(other); });
}

void Scene::SendContactExit(SceneObject& object, Collider& other) {
    SendToLive(object, "OnContactExit", [&](Component& component) { component.OnContactExit(other); });
}

void Scene::RunPhysicsStep() {
    Log& log = engine_.GetLog();
    physicsList_.ForEach([&](Component& component) {
        GuardedCall(log, component, "OnPhysicsStep", [&] { component.OnPhysicsStep(); });
        // RunStarts adds a component to every list whatever its flags, so one that skips this
        // phase may be called once before it is taken out. EnableComponent then leaves it out when
        // it is enabled again.
        if (component.skipsPhysicsStep_) {
            physicsList_.Remove(component);
        }
    });
}

void Scene::RunStarts() {
    // Components enabled by an OnStart callback go into the emptied queue and start in the next
    // call.
    std::vector<Ref<Component>> starting = std::move(pendingStarts_);
    pendingStarts_.clear();
    Log& log = engine_.GetLog();
    for (const Ref<Component>& ref : starting) {
        Component* component = ref.Get();
        if (component == nullptr) {
            continue;
        }
        // Cleared even if the component is not live now; otherwise enabling it later would not
        // queue it again and OnStart would never come.
        component->startQueued_ = false;
        if (!component->live_ || component->started_ || component->destroyed_) {
            continue;
        }
        component->started_ = true;
        GuardedCall(log, *component, "OnStart", [&] { component->OnStart(); });
        // OnStart may have switched its own component off. As it counts as started,
        // EnableComponent adds it to the lists when it comes back.
        if (component->live_) {
            physicsList_.Add(*component);
            frameList_.Add(*component);
            afterFrameList_.Add(*component);
        }
    }
}

void Scene::RunFrame() {
    Log& log = engine_.GetLog();
    frameList_.ForEach([&](Component& component) {
        GuardedCall(log, component, "OnFrame", [&] { component.OnFrame(); });
        // Read after the call, as in RunPhysicsStep, so a flag set during OnFrame takes effect at
        // once.
        if (component.skipsFrame_) {
            frameList_.Remove(component);
        }
    });
}

void Scene::RunAfterFrame() {
    Log& log = engine_.GetLog();
    afterFrameList_.ForEach([&](Component& component) {
        GuardedCall(log, component, "OnAfterFrame", [&] { component.OnAfterFrame(); });
        // Takes the component out of this list only; its places in the other two depend on their
        // own flags.
        if (component.skipsAfterFrame_) {
            afterFrameList_.Remove(component);
        }
    });
}

}  // namespace furrow
