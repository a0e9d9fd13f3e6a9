// The hard computer's thinking for one turn: a copy of the match's physics world, the run-on of
// its 1 s wait and every candidate flick with the classic reply, from a position of a real match
// (GameWorld after the kick-off, and after some play of Hard against Normal). Budget: at most 50 ms
// of CPU per turn on one core; the game spreads it over the frames of the wait.
#include <benchmark/benchmark.h>

#include <memory>

#include "computer/ComputerFlick.h"
#include "computer/CpuLevel.h"
#include "computer/LookAheadPlanner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsCopy.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Prefs.h"
#include "scenes/MatchScene.h"

namespace discup {
namespace {

void planOneTurn(benchmark::State& state, int secondsOfPlay) {
    Log::setQuiet(true);
    PrefsStore store(":memory:");
    Prefs::use(&store);
    SceneManager::reset();
    registerMatchScenes();
    Random::seed(3);
    MatchSetup setup = MatchSetup::fromStore(store, "GameWorld");
    setup.computer = {CpuLevel::Hard, CpuLevel::Normal};
    MatchRecord::handOver(std::move(setup));
    {
        Engine engine;
        SceneManager::loadNow("GameWorld");
        for (int f = 0; f < secondsOfPlay * 60; ++f) {
            InputState::get().beginFrame();
            engine.frame(1.0 / 60.0);
        }
        Scene& scene = *SceneManager::activeScene();
        const ComputerSide side = computerSideOf(scene, *MatchRecord::live(), Side::Two, CpuLevel::Hard);
        int candidates = 0;
        for (auto _ : state) {
            std::unique_ptr<LookAheadPlanner> planner = makePlanner(scene, side);
            while (!planner->advance(8)) {
            }
            candidates = planner->candidateCount();
            benchmark::DoNotOptimize(planner->best());
        }
        state.counters["candidates"] = candidates;
        state.counters["bodies"] = scene.physics().copy()->bodyCount();
        SceneManager::unload();
    }
    Prefs::use(nullptr);
}

void BM_HardTurnAtKickOff(benchmark::State& state) { planOneTurn(state, 2); }
void BM_HardTurnMidMatch(benchmark::State& state) { planOneTurn(state, 60); }

BENCHMARK(BM_HardTurnAtKickOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HardTurnMidMatch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace discup
