#pragma once
// Base of every behaviour attached to a scene object. Each hook is empty; a component overrides
// what it needs. Order per frame: fixedUpdate and physics callbacks per fixed step, update,
// routines, lateUpdate. awake runs when the object first becomes active in a loaded scene,
// start before the component's first update.
#include <cstdint>
#include <glm/vec3.hpp>
#include <type_traits>

#include "platform/core/Routine.h"

namespace discup {

class GameObject;
class Transform;
class Scene;

// What a contact callback is told about the other side.
struct Collision {
    GameObject* other = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 relativeVelocity{0.0f};
};

class Component {
public:
    virtual ~Component() = default;

    virtual void awake() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onDestroy() {}
    // Told after setEnabled changed the flag.
    virtual void enabledChanged() {}

    // A disabled component gets no update hooks; its routines keep running.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) {
        if (enabled_ != on) changeEnabled(on);
    }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // Runs the routine's first step now; later steps are scheduled with this component as host.
    void startRoutine(Routine routine);
    // Ends every routine hosted by this component.
    void stopAllRoutines();

    // The per-frame hooks a component type overrides: only those are called for it each frame.
    enum Hook : std::uint8_t { FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4, AllHooks = 7 };
    template <class T>
    static constexpr std::uint8_t hooksOf() {
        using Base = void (Component::*)();
        std::uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), Base>) hooks |= FixedUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::update), Base>) hooks |= UpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Base>) hooks |= LateUpdateHook;
        return hooks;
    }

private:
    void changeEnabled(bool on);

    GameObject* owner_ = nullptr;
    Scene* scene_ = nullptr;          // the owner's scene
    Transform* transform_ = nullptr;  // the owner's transform
    std::uint64_t order_ = 0;         // the frame passes visit components by object creation, then by addition
    std::uint8_t hooks_ = AllHooks;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;

    friend class GameObject;
    friend class Scene;
};

}  // namespace discup
