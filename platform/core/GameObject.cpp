#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace discup {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
void Component::startRoutine(Routine routine) { owner_->scene().startRoutine(*this, std::move(routine)); }
void Component::stopAllRoutines() { owner_->scene().stopRoutines(*this); }

GameObject::GameObject(Scene& scene, std::string name, std::string tag)
    : scene_(scene), name_(std::move(name)), tag_(std::move(tag)), transform_(*this) {}

GameObject::~GameObject() {
    transform_.detach();
    for (Transform* child : transform_.children_) child->parent_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    const bool wasActive = activeInHierarchy();
    active_ = active;
    if (wasActive && !active) scene_.objectDeactivated(*this);
    if (!wasActive && activeInHierarchy()) scene_.objectActivated(*this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_.componentAdded(ref);
}

void GameObject::transformChanged(bool moved) {
    if (listener_) listener_->transformChanged(*this, moved);
    for (Transform* child : transform_.children_) child->gameObject().transformChanged(moved);
}

}  // namespace discup
