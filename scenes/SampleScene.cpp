/*
 * Sets up a small physics run that plays itself and reports through the log. The kicker pushes the
 * disc once at its start, the disc strikes the ball, and the ball's callbacks count wall hits and
 * report its entry into the goal. Walls and goal are told apart by tag alone, so the tags given at
 * creation must match those the ball compares.
 */
#include "scenes/SampleScene.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "state/StoredKeys.h"

namespace discup {
namespace {

class SampleKicker : public Component {
public:
    void start() override {
        // The Rigidbody is fetched without a null check, so it has to be on the object before
        // start runs. On a mass of 1 the impulse gives a speed of (18, 3): at the ball's x the
        // disc's line is 0.83 too high, which still touches (radii 0.8 + 0.5) but off centre,
        // sending the ball downwards.
        gameObject().getComponent<Rigidbody>()->addForce(glm::vec3(18.0f, 3.0f, 0.0f), ForceMode::Impulse);
        Log::info("Sample disc flicked");
    }
};

class SampleBall : public Component {
public:
    void onCollisionEnter(const Collision& c) override {
        if (c.other->compareTag("wall")) ++bounces;
    }
    void onTriggerEnter(GameObject& other) override {
        if (other.compareTag("sampleGoal")) Log::info("Sample goal after " + std::to_string(bounces) + " bounces");
    }
    // Hits on the disc are not counted, and nothing sets the count back: a second entry into the
    // goal would log the running total.
    int bounces = 0;
};

void wall(Scene& scene, glm::vec3 at, glm::vec3 size) {
    GameObject& w = scene.create("wall", "wall");
    w.transform().setPosition(at);
    w.transform().setLocalScale(size);
    w.addComponent<BoxCollider>().restitution = 0.8f;
    w.addComponent<MeshRenderer>("box", Material{{0.3f, 0.3f, 0.35f, 1.0f}, "", false});
}

}  // namespace

void buildSampleScene(Scene& scene) {
    GameObject& cam = scene.create("Main Camera", tags::MainCamera);
    cam.transform().setPosition({0.0f, 0.0f, -10.0f});
    auto& c = cam.addComponent<Camera>();
    c.orthographic = true;
    c.orthographicSize = 10.0f;

    wall(scene, {0.0f, 8.5f, -0.5f}, {30.0f, 1.0f, 2.0f});
    wall(scene, {0.0f, -8.5f, -0.5f}, {30.0f, 1.0f, 2.0f});
    wall(scene, {-15.5f, 0.0f, -0.5f}, {1.0f, 18.0f, 2.0f});

    // Closes the side that has no wall: 16 high, it fills the gap between the inner faces of the
    // top and bottom walls at y = ±8. As a trigger it reports the ball instead of bouncing it.
    GameObject& goal = scene.create("goal", "sampleGoal");
    goal.transform().setPosition({15.0f, 0.0f, -0.5f});
    goal.transform().setLocalScale({1.0f, 16.0f, 2.0f});
    goal.addComponent<BoxCollider>().isTrigger = true;

    GameObject& disc = scene.create("disc", tags::Player);
    disc.transform().setPosition({-10.0f, 0.0f, -0.5f});
    disc.addComponent<CircleCollider>(0.8f, 0.5f);
    auto& rb = disc.addComponent<Rigidbody>();
    rb.setMass(1.0f);
    rb.setDrag(0.6f);
    disc.addComponent<MeshRenderer>("disc", Material{{1, 1, 1, 1}, "flag-0", false});
    disc.addComponent<SampleKicker>();

    GameObject& ball = scene.create("ball", tags::Ball);
    ball.transform().setPosition({-5.0f, 0.0f, -0.5f});
    ball.addComponent<SphereCollider>(0.5f).restitution = 0.8f;
    auto& brb = ball.addComponent<Rigidbody>();
    brb.setMass(0.3f);
    brb.setDrag(0.4f);
    brb.setBullet(true);
    ball.addComponent<MeshRenderer>("ball", Material{{1, 1, 1, 1}, "ball", false});
    ball.addComponent<SampleBall>();
}

}  // namespace discup
