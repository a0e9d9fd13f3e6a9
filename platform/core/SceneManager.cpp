/*
 * Keeps the registered scenes as names paired with builder functions, together with the one
 * running scene and at most one requested load. A request is stored as a name and touches nothing
 * else; applyPendingLoad later hands it to loadNow, which drops the old scene, rewinds the scene
 * clocks, builds the new scene and awakes it. All of this state sits in one process-wide registry.
 */
#include "platform/core/SceneManager.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace discup {
namespace {
// names and builders run in parallel: the index in both is the build index, so they must grow and
// be cleared together.
struct Registry {
    std::vector<std::string> names;
    std::vector<SceneBuilder> builders;
    std::unique_ptr<Scene> active;
    std::optional<std::string> pending;
    long loads = 0;
};
Registry& reg() {
    static Registry r;
    return r;
}
int indexOf(const std::string& name) {
    const auto& n = reg().names;
    for (std::size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

void SceneManager::registerScene(const std::string& name, SceneBuilder builder) {
    // A name registered again keeps its build index and only gets the new builder, so the numbers
    // of the other scenes don't shift.
    if (int i = indexOf(name); i >= 0) {
        reg().builders[static_cast<std::size_t>(i)] = std::move(builder);
        return;
    }
    reg().names.push_back(name);
    reg().builders.push_back(std::move(builder));
}

bool SceneManager::hasScene(const std::string& name) { return indexOf(name) >= 0; }
const std::vector<std::string>& SceneManager::sceneNames() { return reg().names; }

void SceneManager::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded because it does not exist in this build");
        return;
    }
    // A second request in the same frame overwrites the first, so the last one wins.
    reg().pending = name;
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(reg().names.size())) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
        return;
    }
    reg().pending = reg().names[static_cast<std::size_t>(buildIndex)];
}

std::string SceneManager::activeSceneName() { return reg().active ? reg().active->name() : std::string(); }
Scene* SceneManager::activeScene() { return reg().active.get(); }

bool SceneManager::loadNow(const std::string& name) {
    const int i = indexOf(name);
    if (i < 0) return false;
    // Cleared before the builder and the awakes run, so a load they ask for stays pending for the
    // next applyPendingLoad.
    reg().pending.reset();
    reg().active.reset();  // the old scene goes whole before the new one is built
    TimeState& t = TimeState::get();
    t.sceneTime = 0.0;
    t.fixedAccumulator = 0.0;
    reg().active = std::make_unique<Scene>(name);
    // Counted before the build, so loadCount() read in a builder or an awake already includes this
    // load.
    ++reg().loads;
    reg().builders[static_cast<std::size_t>(i)](*reg().active);
    reg().active->awakeAll();
    return true;
}

bool SceneManager::applyPendingLoad() {
    if (!reg().pending) return false;
    // Must be a copy: loadNow clears pending and still needs the name afterwards to construct the
    // scene.
    const std::string name = *reg().pending;
    return loadNow(name);
}

long SceneManager::loadCount() { return reg().loads; }

void SceneManager::unload() {
    reg().pending.reset();
    reg().active.reset();
}

void SceneManager::reset() {
    unload();
    reg().names.clear();
    reg().builders.clear();
}

}  // namespace discup
