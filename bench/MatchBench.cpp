// A whole 180 s match in GameWorld, headless at 60 frames a second, with a flick every human turn:
// 0.4 s after a side gets the move it pulls one of its discs (in turn) back from the ball for
// 0.25 s and lets go. Two players, and one player against the computer (which flicks 1 s into
// each of its turns). Beside each, its floor: the time Box2D itself spent stepping that match's
// world (Box2D's own step profile, summed over the match's fixed steps), and the ratio of the
// whole match to it. Budget: the match within 1.5 times its floor.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <glm/geometric.hpp>

#include "match/GlobalGameManager.h"
#include "pitch/playerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "scenes/MatchScene.h"
#include "state/Match.h"
#include "state/StoredKeys.h"

namespace discup {
namespace {

glm::vec2 screenOf(const glm::vec3& world) {
    const glm::vec3 s = Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
}

// Plays one whole match; returns the number of frames it took. Adds Box2D's time stepping the
// world (every step of the match) to box2dMs.
int playMatch(Engine& engine, int& goals, int& flicksMade, double& box2dMs) {
    SceneManager::loadNow("GameWorld");
    Scene& scene = *SceneManager::activeScene();
    const Match& match = *MatchRecord::live();
    GameObject* ball = scene.findWithTag("ball");
    int frame = 0, turnStart = 0, flicks = 0;
    bool wasPlayersTurn = false, flicked = false;
    GameObject* disc = nullptr;
    glm::vec3 from{0.0f}, pull{0.0f};
    while (!match.gameIsFinished && frame < 200 * 60) {
        InputState& in = InputState::get();
        in.beginFrame();
        const bool ready = match.humanMayFlick && !match.shootHappened && !match.goalHappened;
        if (match.playersTurn != wasPlayersTurn || !ready) {
            wasPlayersTurn = match.playersTurn;
            turnStart = frame;
            flicked = false;
        }
        const int t = frame - turnStart;
        if (ready && !flicked && t == 24) {
            auto discs = scene.findAllWithTag(match.playersTurn ? "Player" : "Player_2");
            disc = discs[static_cast<std::size_t>(flicks++) % discs.size()];
            from = disc->transform().position();
            const glm::vec3 away = from - ball->transform().position();
            pull = glm::length(away) > 1e-3f ? glm::normalize(away) * 2.6f : glm::vec3(-2.6f, 0, 0);
            in.mouseButton(0, true, screenOf(from));
        } else if (ready && !flicked && t > 24 && t <= 39) {
            in.mouseMove(screenOf(from + pull * (static_cast<float>(t - 24) / 15.0f)));
        } else if (ready && !flicked && t == 40) {
            in.mouseButton(0, false, in.mouse);
            flicked = true;
        }
        engine.frame(1.0 / 60.0);
        ++frame;
    }
    box2dMs += scene.physics().box2dMilliseconds();
    goals = match.playerGoals + match.opponentGoals;
    flicksMade = match.playerShoots + match.playerPasses + match.opponentShoots + match.opponentPasses;
    return frame;
}

void benchMatch(benchmark::State& state, int gameMode) {
    Log::setQuiet(true);
    Screen::setSize(1280, 720);
    Random::seed(3);
    PrefsStore store(":memory:");
    Prefs::use(&store);
    Prefs::setInt(keys::GameMode, gameMode);
    SceneManager::reset();
    registerMatchScenes();
    Engine engine;
    int frames = 0, goals = 0, flicks = 0;
    double box2dMs = 0.0, matchMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frames = playMatch(engine, goals, flicks, box2dMs);
        matchMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double matches = static_cast<double>(state.iterations());
    state.counters["box2d_ms"] = box2dMs / matches;
    state.counters["vs_floor"] = box2dMs > 0.0 ? matchMs / box2dMs : 0.0;
    state.counters["frames"] = frames;
    state.counters["goals"] = goals;
    state.counters["flicks"] = flicks;
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(frames) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
    SceneManager::reset();
    Prefs::use(nullptr);
}

void BM_WholeTwoPlayerMatch(benchmark::State& state) { benchMatch(state, 1); }
BENCHMARK(BM_WholeTwoPlayerMatch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WholeMatchAgainstComputer(benchmark::State& state) { benchMatch(state, 0); }
BENCHMARK(BM_WholeMatchAgainstComputer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace discup
