/*
 * Ties objects and components to their scene: changes of tag, activity or components are written
 * here and then reported, so that the scene can renew its cached lists.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace discup {

void Component::startRoutine(Routine routine) { owner_->scene().startRoutine(*this, std::move(routine)); }
void Component::stopAllRoutines() { owner_->scene().stopRoutines(*this); }

void Component::changeEnabled(bool on) {
    enabled_ = on;
    if (owner_) owner_->scene().structureChanged();
    enabledChanged();
}

GameObject::GameObject(Scene& scene, std::string name, std::string tag)
    : scene_(scene),
      name_(std::move(name)),
      tag_(std::move(tag)),
      activityEpoch_(&scene.activityEpochRef()),
      transform_(*this) {}

GameObject::~GameObject() {
    transform_.detach();
    // The children live on as roots. Their cached activity was worked out through this parent,
    // hence the new epoch.
    for (Transform* child : transform_.children_) child->parent_ = nullptr;
    if (!transform_.children_.empty()) scene_.activityChanged();
}

void GameObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    scene_.structureChanged();
}

bool GameObject::refreshActive() const {
    const Transform* parent = transform_.parent();
    // Asking the parent refreshes its cache too, so the climb ends at the first ancestor with a
    // current stamp.
    activeCached_ = active_ && (!parent || parent->gameObject().activeInHierarchy());
    activeStamp_ = *activityEpoch_;
    return activeCached_;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    // Read before the flag changes: under an inactive parent the object is inactive before and
    // after, and neither notice is sent.
    const bool wasActive = activeInHierarchy();
    active_ = active;
    scene_.activityChanged();
    if (wasActive && !active) scene_.objectDeactivated(*this);
    if (!wasActive && activeInHierarchy()) scene_.objectActivated(*this);
}

void GameObject::attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
    component->owner_ = this;
    component->scene_ = &scene_;
    component->transform_ = &transform_;
    component->hooks_ = hooks;
    // The component of index 1 on the object of sequence 3 gets 3 * 2^24 + 1 = 50331649, so
    // sorting goes by object first.
    component->order_ = (sequence_ << 24) | components_.size();
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_.componentAdded(ref);
}

void GameObject::transformChanged(bool moved) {
    if (listener_) listener_->transformChanged(*this, moved);
    for (Transform* child : transform_.children_) child->gameObject().transformChanged(moved);
}

}  // namespace discup
