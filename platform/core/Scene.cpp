/*
 * Owns a scene's objects and drives their components through the frame phases. Components wait in
 * hook lists sorted by order_; one shared pass loop walks a cached list of the live ones and falls
 * back to checking every item once structureVersion_ moves. Awaking puts a component among the
 * unstarted, and the next start or update pass that reaches it live starts it. Destruction is only
 * queued during the frame and carried out in endOfFrame, so the raw pointers in the lists,
 * routines and pending destroys stay good until then.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace discup {
namespace {
// Shared by all scenes and raised before use, so no scene gets version 0, the value a fresh
// HookList has in liveAt; its first pass over a non-empty list therefore builds the live list.
std::uint64_t lastStructureVersion = 0;
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)), physics_(std::make_unique<PhysicsWorld>(*this)) {
    structureChanged();
}

void Scene::structureChanged() { structureVersion_ = ++lastStructureVersion; }

void Scene::activityChanged() {
    ++activityEpoch_;
    structureChanged();
    if (physics_) physics_->pickablesChanged();  // null while the scene is torn down
}

void Scene::HookList::insert(Component& component) {
    auto at = items.end();
    // A component that sorts after the last item is simply appended; the binary search is needed
    // only for one that belongs earlier.
    if (!items.empty() && items.back()->order_ > component.order_)
        at = std::upper_bound(items.begin(), items.end(), component.order_,
                              [](std::uint64_t order, const Component* c) { return order < c->order_; });
    const auto index = static_cast<std::size_t>(at - items.begin());
    items.insert(at, &component);
    // Keeps the cursor on the component being visited. With the cursor at 2, an insert at 1 moves
    // that component to 3 and the cursor follows; otherwise its hook would run twice. The inserted
    // component waits for the next pass.
    if (running && index <= cursor) ++cursor;
}

template <class Keep>
void Scene::HookList::compact(Keep&& keep) {
    // Does not adjust the cursor, so it must not be called while a pass is walking this list.
    items.erase(std::remove_if(items.begin(), items.end(), [&](Component* c) { return !keep(*c); }), items.end());
}

// Teardown order: routines (they point into components), then every component's onDestroy() in
// creation order while the whole scene is still alive, then the physics world (it detaches itself
// from the colliders, rigidbodies and objects it points at), then the components, then the objects.
Scene::~Scene() {
    for (HookList* list : {&unstarted_, &fixedUpdates_, &updates_, &lateUpdates_}) list->items.clear();
    for (auto& e : routines_) e.handle.destroy();
    routines_.clear();
    for (auto& o : objects_)
        for (auto& c : o->components_) c->onDestroy();
    physics_.reset();
    for (auto& o : objects_) o->components_.clear();
    objects_.clear();
}

GameObject& Scene::create(const std::string& name, const std::string& tag, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, name, tag));
    // The vector holds pointers, so this reference survives later growth of objects_.
    GameObject& obj = *objects_.back();
    obj.sequence_ = nextSequence_++;
    structureChanged();
    if (parent) obj.transform().setParent(&parent->transform(), false);
    return obj;
}

GameObject* Scene::findWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

GameObject* Scene::find(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::findIncludingInactive(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject& Scene::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation) {
    GameObject& obj = prefab(*this);
    obj.transform().setPosition(position);
    obj.transform().setRotation(rotation);
    return obj;
}

void Scene::destroy(GameObject& object, float delay) {
    // A negative delay counts as 0. Asked for at scene time 10 with delay 0.5, the object goes at
    // the end of the first frame whose time reaches 10.5.
    pendingDestroys_.push_back({&object, Time::sceneTimePrecise() + std::max(0.0f, delay)});
}

void Scene::awakeObject(GameObject& object) {
    // Index loop: awake may add components.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.awoken_) awakeComponent(c);
    }
}

void Scene::awakeComponent(Component& c) {
    // Only an awoken component starts: it waits for its start from now on.
    c.awoken_ = true;
    unstarted_.insert(c);
    // A component without an update hook joins updates_ just until it has started, so that one
    // awoken after startPending still gets its start in the update pass. Those with the hook were
    // put there by componentAdded and must not be entered twice.
    if (!(c.hooks_ & Component::UpdateHook)) updates_.insert(c);
    c.awake();
}

void Scene::awakeAll() {
    // Set before the loop so that components added by an awake() are awoken at once by
    // componentAdded; awoken_ then keeps the loop from awaking them again.
    loaded_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]->activeInHierarchy()) awakeObject(*objects_[i]);
}

void Scene::componentAdded(Component& component) {
    structureChanged();
    physics_->componentsChanged();
    if (component.hooks_ & Component::FixedUpdateHook) fixedUpdates_.insert(component);
    if (component.hooks_ & Component::LateUpdateHook) lateUpdates_.insert(component);
    if (component.hooks_ & Component::UpdateHook) updates_.insert(component);
    if (loaded_ && component.owner_->activeInHierarchy() && !component.awoken_) awakeComponent(component);
}

void Scene::objectActivated(GameObject& object) {
    if (!loaded_) return;
    std::vector<GameObject*> tree;
    collectTree(object, tree);
    // Activity is asked again for each object: a child may be switched off itself, and an awake()
    // earlier in the loop may have changed it.
    for (GameObject* o : tree)
        if (o->activeInHierarchy()) awakeObject(*o);
    for (GameObject* o : tree) physics_->activeChanged(*o);
}

void Scene::objectDeactivated(GameObject& object) {
    std::vector<GameObject*> tree;
    collectTree(object, tree);
    for (GameObject* o : tree) {
        stopRoutinesOf(*o);
        physics_->activeChanged(*o);
    }
}

void Scene::collectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) collectTree(child->gameObject(), out);
}

// Inlined into the pass loop: one call per component, the hook's own.
[[gnu::always_inline]] inline void Scene::visit(Component& c, Pass pass, bool& startedAny) {
    switch (pass) {
        case Pass::Start:
        case Pass::Update:
            if (!c.started_) {
                // Set before the call, so a start() that leads back here cannot start the
                // component a second time. In the update pass the first update() follows straight
                // after.
                c.started_ = true;
                startedAny = true;
                c.start();
            }
            if (pass == Pass::Update && (c.hooks_ & Component::UpdateHook)) c.update();
            break;
        case Pass::Fixed:
            // A component not started yet is passed over: fixed and late hooks never run before
            // start().
            if (c.started_) c.fixedUpdate();
            break;
        case Pass::Late:
            if (c.started_) c.lateUpdate();
            break;
    }
}

bool Scene::runPass(HookList& list, Pass pass) {
    bool startedAny = false;
    if (list.items.empty()) return startedAny;
    auto live = [](const Component& c) {
        return c.awoken_ && c.enabled_ && !c.owner_->destroyed_ && c.owner_->activeInHierarchy();
    };
    if (list.liveAt != structureVersion_) {
        list.live.clear();
        for (Component* c : list.items)
            if (live(*c)) list.live.push_back(c);
        list.liveAt = structureVersion_;
    }
    // While nothing changes, the live list is exactly what the full walk below would visit.
    std::size_t next = 0;
    for (; next < list.live.size() && list.liveAt == structureVersion_; ++next)
        visit(*list.live[next], pass, startedAny);
    // The version is compared again because the last visit may itself have added components, which
    // are in items but not in live.
    if (next == list.live.size() && list.liveAt == structureVersion_) return startedAny;
    // The structure changed during the pass: go on after the last component visited.
    struct Running {
        HookList& list;
        explicit Running(HookList& l) : list(l) { list.running = true; }
        ~Running() { list.running = false; }
    } running(list);
    // Finds the first item ordered after the last one visited. If orders 1 and 3 were visited in
    // 1, 3, 5 and a component of order 4 was added, the cursor becomes 2 and the pass goes on with
    // 4, then 5.
    list.cursor = 0;
    if (next > 0)
        list.cursor = static_cast<std::size_t>(
            std::upper_bound(list.items.begin(), list.items.end(), list.live[next - 1]->order_,
                             [](std::uint64_t order, const Component* c) { return order < c->order_; }) -
            list.items.begin());
    // By index: a hook may create objects or add components, which join the list in order.
    for (; list.cursor < list.items.size(); ++list.cursor) {
        Component& c = *list.items[list.cursor];
        if (live(c)) visit(c, pass, startedAny);
    }
    return startedAny;
}

void Scene::dropStarted() {
    unstarted_.compact([](const Component& c) { return !c.started_; });
    // Components with an update hook stay for good; the others were here just to be started.
    updates_.compact([](const Component& c) { return !c.started_ || (c.hooks_ & Component::UpdateHook); });
}

void Scene::startPending() {
    if (unstarted_.items.empty()) return;
    if (runPass(unstarted_, Pass::Start)) dropStarted();
}

void Scene::fixedStep(float dt) {
    runPass(fixedUpdates_, Pass::Fixed);
    physics_->step(dt);
}

void Scene::updateAll() {
    if (runPass(updates_, Pass::Update)) dropStarted();
}

void Scene::lateUpdateAll() { runPass(lateUpdates_, Pass::Late); }

void Scene::startRoutine(Component& host, Routine routine) {
    if (routine.done()) return;
    // The routine's first step has already run by now. Returning here lets the parameter's
    // destructor free the coroutine, so nothing after its first wait is executed.
    if (host.owner_->destroyed_ || !host.owner_->activeInHierarchy()) return;
    // From here on the scene owns the bare handle and must destroy it itself.
    routines_.push_back({&host, routine.release()});
}

void Scene::stopRoutines(Component& host) {
    for (auto& e : routines_)
        if (e.host == &host && e.handle) {
            e.handle.destroy();
            // The entry is emptied, not erased, because runRoutines may be walking the vector by
            // index. It is removed at the end of that phase or in endOfFrame, and routineCount()
            // includes it until then.
            e.handle = {};
        }
}

void Scene::stopRoutinesOf(GameObject& object) {
    for (auto& e : routines_)
        if (e.handle && e.host->owner_ == &object) {
            e.handle.destroy();
            e.handle = {};
        }
}

bool Scene::ready(const Routine::promise_type& p) const {
    switch (p.wait) {
        case Routine::Wait::None:
            return true;
        case Routine::Wait::NextFrame:
            return Time::frameCount() > p.frame;
        case Routine::Wait::GameSeconds:
            // The small allowance keeps a rounding error in the summed time from costing a whole
            // extra frame.
            return Time::sceneTimePrecise() + 1e-7 >= p.until;
        case Routine::Wait::Until:
            // The frame test comes first, so the condition is not called again in the frame in
            // which the routine suspended.
            return Time::frameCount() > p.frame && p.condition && p.condition();
    }
    return true;
}

void Scene::runRoutines() {
    // Routines started during this phase have already run their first step: the count is fixed.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine::Handle h = routines_[i].handle;
        if (!h || h.done()) continue;
        if (!ready(h.promise())) continue;
        // Cleared before resuming, since the resumed body records its next wait in the same
        // promise; clearing afterwards would wipe that out.
        h.promise().wait = Routine::Wait::None;
        h.resume();
    }
    auto finished = [](Entry& e) {
        // A finished coroutine stays suspended at its end, so its frame has to be freed here.
        if (e.handle && e.handle.done()) {
            e.handle.destroy();
            e.handle = {};
        }
        return !e.handle;
    };
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), finished), routines_.end());
}

void Scene::endOfFrame() {
    if (pendingDestroys_.empty()) return;
    const double now = Time::sceneTimePrecise();
    std::vector<GameObject*> doomed;
    auto due = [&](const PendingDestroy& p) {
        if (p.at > now + 1e-7) return false;
        if (!p.object->destroyed_) collectTree(*p.object, doomed);
        return true;
    };
    pendingDestroys_.erase(std::remove_if(pendingDestroys_.begin(), pendingDestroys_.end(), due),
                           pendingDestroys_.end());
    if (doomed.empty()) return;
    for (GameObject* o : doomed) {
        // An object is listed twice when both it and its parent were due, or when it was queued
        // twice; this keeps onDestroy() to one call.
        if (o->destroyed_) continue;
        o->destroyed_ = true;
        stopRoutinesOf(*o);
        for (auto& c : o->components_) c->onDestroy();
        physics_->objectDestroyed(*o);
    }
    // Routines hosted elsewhere may be gone now; drop empty entries.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Entry& e) { return !e.handle; }),
                    routines_.end());
    auto live = [](const Component& c) { return !c.owner_->destroyed_; };
    // Must come before the components are freed, as the test reads each one. The new structure
    // version below then retires the live lists, which still hold the removed pointers.
    for (HookList* list : {&unstarted_, &fixedUpdates_, &updates_, &lateUpdates_}) list->compact(live);
    structureChanged();
    physics_->componentsChanged();
    // Drops later requests for objects that are going now, including any queued by an onDestroy()
    // above; their pointers would dangle.
    for (auto& p : pendingDestroys_)
        if (p.object->destroyed_) p.at = -1.0;
    pendingDestroys_.erase(std::remove_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                                          [](const PendingDestroy& p) { return p.at < 0.0; }),
                           pendingDestroys_.end());
    // All doomed components go before the first object is freed, so a component's destructor can
    // still reach any of these objects.
    for (GameObject* o : doomed) o->components_.clear();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyed_; }),
                   objects_.end());
}

}  // namespace discup
