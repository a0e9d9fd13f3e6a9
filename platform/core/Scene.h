#pragma once
// One loaded scene: its objects in creation order, its routines and its physics world.
// The SceneManager builds a fresh Scene for every load and drops the old one whole.
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace discup {

class PhysicsWorld;

// A template for copies: a function that builds one object (with children) into a scene.
using Prefab = std::function<GameObject&(Scene&)>;

class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }

    // Creates an object; parent may be null. Tag "Untagged" by default.
    GameObject& create(const std::string& name, const std::string& tag = "Untagged", GameObject* parent = nullptr);
    // First active object with the tag in creation order; null when none.
    GameObject* findWithTag(const std::string& tag) const;
    // Every active object with the tag, in creation order.
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    // First active object with the name; null when none.
    GameObject* find(const std::string& name) const;
    // First object with the name, active or not.
    GameObject* findIncludingInactive(const std::string& name) const;
    // Builds a copy from a template at a world position and rotation.
    GameObject& instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation);
    // Removes the object (and its children) at the end of the frame in which `delay` seconds of
    // game time have passed.
    void destroy(GameObject& object, float delay = 0.0f);

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    PhysicsWorld& physics() { return *physics_; }

    // Frame phases, called by the Engine in this order.
    void awakeAll();
    void startPending();
    void fixedStep(float dt);
    void updateAll();
    void runRoutines();
    void lateUpdateAll();
    void endOfFrame();

    // Routine scheduling, used through Component.
    void startRoutine(Component& host, Routine routine);
    void stopRoutines(Component& host);
    std::size_t routineCount() const { return routines_.size(); }

    // Internal notifications from GameObject.
    void componentAdded(Component& component);
    void objectActivated(GameObject& object);
    void objectDeactivated(GameObject& object);

    // Counts changes of any object's active flag or parent: cached activity is good while it
    // stays the same.
    std::uint64_t activityEpoch() const { return activityEpoch_; }
    const std::uint64_t& activityEpochRef() const { return activityEpoch_; }
    void activityChanged();
    // Counts changes of what scene-wide look-ups find (objects made or removed, activity, tags,
    // components added or enabled), across every scene of the process: a value names one state
    // of one scene.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged();

private:
    // Components in visiting order that a frame pass calls; a pass in progress keeps its place
    // when a component is added before it. `live` holds the items a pass would visit (enabled,
    // awoken, on a live active object) as of structure version liveAt: while the scene's
    // structure stays the same a pass walks it alone, and from the first change on it goes on
    // over `items`, checking each.
    struct HookList {
        std::vector<Component*> items;
        std::vector<Component*> live;
        std::uint64_t liveAt = 0;
        std::size_t cursor = 0;
        bool running = false;
        void insert(Component& component);
        template <class Keep>
        void compact(Keep&& keep);
    };
    struct Entry {
        Component* host;
        Routine::Handle handle;
    };
    struct PendingDestroy {
        GameObject* object;
        double at;
    };
    // The four frame passes share one loop (one copy of its code, warm from one pass to the next).
    enum class Pass { Start, Fixed, Update, Late };
    // Visits the list's live components in order with the pass's hook; true when it started any.
    bool runPass(HookList& list, Pass pass);
    static void visit(Component& component, Pass pass, bool& startedAny);
    void dropStarted();
    void awakeObject(GameObject& object);
    void awakeComponent(Component& component);
    void stopRoutinesOf(GameObject& object);
    void collectTree(GameObject& object, std::vector<GameObject*>& out);
    bool ready(const Routine::promise_type& p) const;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Entry> routines_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::unique_ptr<PhysicsWorld> physics_;
    HookList unstarted_;                   // every awoken component not started yet
    HookList fixedUpdates_, lateUpdates_;  // the components that override the hook
    HookList updates_;                     // the components that override update, and the awoken ones not started yet
    std::uint64_t nextSequence_ = 0;
    std::uint64_t activityEpoch_ = 1;
    std::uint64_t structureVersion_ = 0;
    bool loaded_ = false;  // awake phase done: later components awake at once
};

}  // namespace discup
