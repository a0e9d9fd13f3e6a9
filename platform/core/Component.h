#pragma once
// Base of every behaviour attached to a scene object. Each hook is empty; a component overrides
// what it needs. Order per frame: fixedUpdate and physics callbacks per fixed step, update,
// routines, lateUpdate. awake runs when the object first becomes active in a loaded scene,
// start before the component's first update.
#include <glm/vec3.hpp>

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
        if (enabled_ == on) return;
        enabled_ = on;
        enabledChanged();
    }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    // Runs the routine's first step now; later steps are scheduled with this component as host.
    void startRoutine(Routine routine);
    // Ends every routine hosted by this component.
    void stopAllRoutines();

private:
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;

    friend class GameObject;
    friend class Scene;
};

}  // namespace discup
