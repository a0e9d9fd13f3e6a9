#pragma once
// Scenes by name, in build order. A load asked for during a frame is carried out at the end of
// that frame: every object and routine of the old scene goes; class-level fields stay.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace discup {

class Scene;
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    // Adds a scene; the first registered has build index 0.
    static void registerScene(const std::string& name, SceneBuilder builder);
    static bool hasScene(const std::string& name);
    static const std::vector<std::string>& sceneNames();

    // Asks for a load at the end of this frame; an unknown name logs an error and keeps the scene.
    static void loadScene(const std::string& name);
    static void loadScene(int buildIndex);
    // Name of the running scene; empty before the first load.
    static std::string activeSceneName();
    static Scene* activeScene();
    // How many scenes were loaded in this process (a reload counts): tells one visit from the next.
    static long loadCount();

    // Engine side: builds the named scene now and runs every awake. False when unknown.
    static bool loadNow(const std::string& name);
    // Carries out the pending load, if any; true when a scene was loaded.
    static bool applyPendingLoad();
    static void unload();
    // Forgets every registered scene and the running one (tests).
    static void reset();
};

}  // namespace discup
