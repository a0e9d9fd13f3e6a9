// The hard computer's thinking for one turn: a copy of the match's physics world, the run-on of
// its 1 s wait and every candidate flick with the classic reply, from a position of a real match
// (GameWorld after the kick-off, and after some play of Hard against Normal). Budget: at most 50 ms
// of CPU per turn on one core; the game spreads it over the frames of the wait.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "computer/ComputerFlick.h"
#include "computer/CpuLevel.h"
#include "computer/LookAheadPlanner.h"
#include "computer/OpponentAI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsCopy.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Prefs.h"
#include "scenes/MatchScene.h"
#include "teams/PlayerAI.h"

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

// Every turn of a whole match of Hard (side 2) against Hard, thought over again where Hard thought
// it (once the discs can be hit), on this thread's CPU clock: the worst and the median turn.
// Budget: at most 50 ms at the worst, 20 ms at the median.
void BM_HardTurnsOfAMatch(benchmark::State& state) {
    Log::setQuiet(true);
    SceneManager::reset();
    registerMatchScenes();
    auto threadMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    std::vector<double> turns;
    for (auto _ : state) {
        turns.clear();
        Random::seed(5);
        MatchRecord::handOver(MatchSetup::computerOnly(CpuLevel::Hard, CpuLevel::Hard));
        Engine engine;
        SceneManager::loadNow("GameWorld");
        const Match* match = MatchRecord::live();
        Scene& scene = *SceneManager::activeScene();
        bool pending = false;  // a side-2 turn began and has not been thought over yet
        for (int f = 0; f < 60 * 200 && !match->gameIsFinished; ++f) {
            InputState::get().beginFrame();
            const bool before = match->opponentsTurn;
            engine.frame(1.0 / 60.0);
            if (match->opponentsTurn && !before) pending = true;
            if (!pending || match->goalHappened || !match->opponentsTurn) {
                if (!match->opponentsTurn) pending = false;
                continue;
            }
            const ComputerSide side = computerSideOf(scene, *MatchRecord::live(), Side::Two, CpuLevel::Hard);
            bool hittable = true;
            for (const auto* discs : {side.team, side.others})
                for (const GameObject* d : discs ? *discs : std::vector<GameObject*>{})
                    if (const auto* c = d->getComponent<Collider>(); c && !c->enabled()) hittable = false;
            if (!hittable) continue;
            pending = false;
            const double start = threadMs();
            std::unique_ptr<LookAheadPlanner> planner = makePlanner(scene, side);
            while (planner && !planner->advance(8)) {
            }
            turns.push_back(threadMs() - start);
        }
        SceneManager::unload();
    }
    std::sort(turns.begin(), turns.end());
    state.counters["turns"] = static_cast<double>(turns.size());
    state.counters["worst_ms"] = turns.empty() ? 0.0 : turns.back();
    state.counters["median_ms"] = turns.empty() ? 0.0 : turns[turns.size() / 2];
    state.counters["best_ms"] = turns.empty() ? 0.0 : turns.front();
}

BENCHMARK(BM_HardTurnAtKickOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HardTurnMidMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HardTurnsOfAMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace discup
