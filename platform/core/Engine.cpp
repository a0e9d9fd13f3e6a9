/*
 * Advances the clocks and drives the active scene through one frame. The frame's step is worked
 * out first, because the scene's hooks and routines run on it, and a requested scene load waits
 * until the old scene has finished its frame.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/Ads.h"
#include "platform/services/ServiceLoop.h"
#include "platform/services/Services.h"

namespace discup {

Engine::Engine() {
    TimeState::get().reset();
    InputState::get().reset();
    Application::resetQuit();
    ServiceLoop::reset();  // no callback of an earlier run reaches this one
}

Engine::~Engine() { SceneManager::unload(); }

void Engine::frame(double realSeconds) {
    TimeState& t = TimeState::get();
    Scene* scene = SceneManager::activeScene();
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(realSeconds);
    t.realTime += realSeconds;
    // A 2 s stall at time scale 1 moves the game on by 1/3 s, which also bounds the fixed steps
    // below.
    const double step = std::min(realSeconds, 1.0 / 3.0) * Time::timeScale();
    t.deltaTime = static_cast<float>(step);
    t.gameTime += step;
    if (sceneFirstFrame_)
        sceneFirstFrame_ = false;
    else
        t.sceneTime += step;

    // The outside services answer at the start of a frame, before the scene's own steps.
    LocalAds::frame();
    ServiceLoop::runFrame();
    scene = SceneManager::activeScene();
    if (scene) {
        scene->startPending();
        t.fixedAccumulator += step;
        const double fixed = t.fixedDeltaTime;
        // With a fixed step of 0.02 and a game step of 0.05, two steps run and 0.01 is carried
        // over. The slack keeps rounding from putting off a step that is due.
        while (t.fixedAccumulator + 1e-9 >= fixed) {
            t.fixedAccumulator -= fixed;
            t.deltaTime = static_cast<float>(fixed);
            scene->fixedStep(static_cast<float>(fixed));
        }
        t.deltaTime = static_cast<float>(step);
        scene->updateAll();
        scene->runRoutines();
        scene->lateUpdateAll();
        if (renderer_) renderer_->render(*scene);
        scene->endOfFrame();
    }
    if (SceneManager::applyPendingLoad()) sceneFirstFrame_ = true;
}

}  // namespace discup
