// One headless frame of a scene with 11 moving bodies and about 60 objects, against the bare
// Box2D step of the same world.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderers.h"

namespace discup {
namespace {

class Spinner : public Component {
public:
    void update() override { transform().rotate({0, 0, 1}); }
};

void buildBenchScene(Scene& s) {
    for (int i = 0; i < 11; ++i) {
        GameObject& d = s.create("disc", i == 10 ? "ball" : "Player");
        // The discs stand 2.3 apart in x while y cycles through -2, 0 and 2: disc 4 is at (-2.8,
        // 0). The last of the eleven is the ball.
        d.transform().setPosition({-12.0f + 2.3f * i, (i % 3) * 2.0f - 2.0f, -0.5f});
        d.addComponent<CircleCollider>(0.8f, 0.5f).restitution = 0.6f;
        auto& rb = d.addComponent<Rigidbody>();
        rb.setDrag(0.8f);
        rb.setFreezeRotation(true);
        d.addComponent<MeshRenderer>("disc", Material{});
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& w = s.create("wall", "wall");
        // Walls 0 and 1 are the long ones, below and above; 2 and 3 close the left and right ends.
        w.transform().setPosition(
            {i < 2 ? 0.0f : (i == 2 ? -16.0f : 16.0f), i < 2 ? (i == 0 ? -10.5f : 8.5f) : 0.0f, -0.5f});
        w.addComponent<BoxCollider>(i < 2 ? glm::vec3(34, 1, 2) : glm::vec3(1, 20, 2));
    }
    for (int i = 0; i < 45; ++i) {
        GameObject& o = s.create("decor");
        o.addComponent<MeshRenderer>();
        // Of the 45 objects, 9 get a Spinner and 15 a label; those at multiples of 15 get both.
        if (i % 5 == 0) o.addComponent<Spinner>();
        if (i % 3 == 0) o.addComponent<TextLabel>("00 : 00");
    }
}

// Pushes one disc every 120 frames so that the solver keeps getting moving bodies. The discs take
// turns and the push alternates in y: frame 0 sends the first up, frame 120 the second down. The
// ball has another tag and is never pushed directly.
void kick(Scene& s, int frame) {
    if (frame % 120 != 0) return;
    auto discs = s.findAllWithTag("Player");
    auto* rb = discs[static_cast<std::size_t>(frame / 120) % discs.size()]->getComponent<Rigidbody>();
    rb->addForce({30.0f, (frame % 240 == 0) ? 8.0f : -8.0f, 0.0f}, ForceMode::Impulse);
}

void BM_EngineFrame(benchmark::State& state) {
    SceneManager::reset();
    SceneManager::registerScene("Bench", buildBenchScene);
    Engine engine;
    SceneManager::loadNow("Bench");
    // The same length as the frame below and as the step in BM_Box2dStepOnly, so the two results
    // can be compared.
    Time::setFixedDeltaTime(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        // Timed here and in BM_Box2dStepOnly alike, so its cost drops out of the difference.
        kick(*SceneManager::activeScene(), frame++);
        InputState::get().beginFrame();
        engine.frame(1.0 / 60.0);
    }
    SceneManager::reset();
}
BENCHMARK(BM_EngineFrame);

// The same world's Box2D step alone: the engine's share of a frame is the difference.
void BM_Box2dStepOnly(benchmark::State& state) {
    SceneManager::reset();
    SceneManager::registerScene("Bench", buildBenchScene);
    Engine engine;
    SceneManager::loadNow("Bench");
    Scene& s = *SceneManager::activeScene();
    int frame = 0;
    for (auto _ : state) {
        kick(s, frame++);
        // Steps the world directly, past the engine, with 8 velocity and 3 position iterations; no
        // component is updated.
        s.physics().world().Step(1.0f / 60.0f, 8, 3);
    }
    SceneManager::reset();
}
BENCHMARK(BM_Box2dStepOnly);

}  // namespace
}  // namespace discup

BENCHMARK_MAIN();
