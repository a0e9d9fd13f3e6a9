#pragma once
// A scene object: name, tag, active flag, transform and components. Owned by its Scene.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace discup {

class Scene;

// Told when an object's transform was written, so that a physics body can follow it.
class TransformListener {
public:
    virtual ~TransformListener() = default;
    virtual void transformChanged(GameObject& object, bool moved) = 0;
};

class GameObject {
public:
    GameObject(Scene& scene, std::string name, std::string tag);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return active_; }
    // Active itself and every parent active. Kept until the scene's activity next changes.
    bool activeInHierarchy() const { return activeStamp_ == *activityEpoch_ ? activeCached_ : refreshActive(); }
    // Deactivating ends the routines of the object's components (and of its children's).
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    // Adds a component; in a running scene its awake runs at once when the object is active.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned), Component::hooksOf<T>());
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyed() const { return destroyed_; }
    // Its place in the scene's creation order: a later object has a larger one.
    std::uint64_t sequence() const { return sequence_; }
    // Physics hook; set by the physics layer.
    void setTransformListener(TransformListener* l) { listener_ = l; }
    TransformListener* transformListener() const { return listener_; }

    // Internal: called by Transform.
    void transformChanged(bool moved);

private:
    bool refreshActive() const;
    void attach(std::unique_ptr<Component> component, std::uint8_t hooks);

    Scene& scene_;
    std::uint64_t sequence_ = 0;  // creation order in the scene
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroyed_ = false;
    mutable bool activeCached_ = false;
    mutable std::uint64_t activeStamp_ = 0;  // the scene's activity epoch activeCached_ holds for
    const std::uint64_t* activityEpoch_;     // the scene's activity epoch, read on every look
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    TransformListener* listener_ = nullptr;

    friend class Scene;
};

// Shows or hides an optional scene reference; does nothing for null.
inline void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace discup
