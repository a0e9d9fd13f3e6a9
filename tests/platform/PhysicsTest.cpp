/*
 * Drives small scenes of circles and boxes through the physics world and reads back velocities,
 * positions, trigger reports and ray hits. A test fills its scene inside the function given to
 * load, advances it with frames, then compares the result with figures worked out from the masses,
 * sizes and step times used. The camera tests turn points into pixels and back, and cast rays
 * built from those pixels. The last test unloads a scene and checks the order in which hooks,
 * physics world and components go.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsCopy.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace discup::test {
namespace {

// The name also serves as the tag, which is what a trigger spy reports: the body "ball" shows up
// as "ball;". The circle has a radius of 0.5, which the distances in the tests below rely on.
GameObject& body(Scene& s, const std::string& name, glm::vec3 at, float mass, float drag = 0.0f) {
    GameObject& o = s.create(name, name);
    o.transform().setPosition(at);
    o.addComponent<CircleCollider>(0.5f, 1.0f);
    auto& rb = o.addComponent<Rigidbody>();
    rb.setMass(mass);
    rb.setDrag(drag);
    return o;
}

// Tags are appended in order of arrival with a semicolon after each, so comparing the whole string
// also catches an entry reported twice.
class TriggerSpy : public Component {
public:
    void onTriggerEnter(GameObject& other) override { tags += other.tag() + ";"; }
    std::string tags;
};

// No frame runs between the impulse and the check, so the velocity has to change at once: 10 / 2 =
// 5 and -4 / 2 = -2.
TEST_F(TestWorld, ImpulseChangesVelocityByForceOverMass) {
    load("S", [](Scene& s) { body(s, "disc", {0, 0, -0.5f}, 2.0f); });
    auto* rb = scene().find("disc")->getComponent<Rigidbody>();
    rb->addForce({10.0f, -4.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, -2.0f, 1e-4f);
}

// A step multiplies the speed by 1 / (1 + 0.02 * 2), about 0.9615. Ten steps bring 10 down to
// about 6.76, and the disc covers about 1.6 units meanwhile.
TEST_F(TestWorld, DragSlowsByTheDampingLawEachStep) {
    load("S", [](Scene& s) { body(s, "disc", {0, 0, -0.5f}, 1.0f, 2.0f); });
    auto* rb = scene().find("disc")->getComponent<Rigidbody>();
    frames(1, 0.02);
    rb->setVelocity({10.0f, 0, 0});
    frames(10, 0.02);
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f / (1.0f + 0.02f * 2.0f), 10.0f), 1e-3f);
    EXPECT_GT(scene().find("disc")->transform().position().x, 1.0f);
}

// Without a mode the force acts over the time of the step, so a frame has to run before the check:
// 1 / 0.5 * 0.02 = 0.04. A force still acting in a later step is not covered here.
TEST_F(TestWorld, ContinuousForceActsOverOneStep) {
    load("S", [](Scene& s) { body(s, "ball", {0, 0, -0.5f}, 0.5f); });
    auto* rb = scene().find("ball")->getComponent<Rigidbody>();
    frames(1, 0.02);
    rb->addForce({1.0f, 0, 0});
    frames(1, 0.02);
    EXPECT_NEAR(rb->velocity().x, 1.0f / 0.5f * 0.02f, 1e-4f);
}

TEST_F(TestWorld, TriggerEntryReportsTheOtherObjectsTag) {
    load("S", [](Scene& s) {
        body(s, "ball", {0, 0, -0.5f}, 1.0f);
        GameObject& t = s.create("goal", "opponentGoalTrigger");
        t.transform().setPosition({3, 0, -0.5f});
        t.addComponent<BoxCollider>(glm::vec3(1, 4, 2)).isTrigger = true;
        t.addComponent<TriggerSpy>();
        // The ball gets a spy as well, because both sides of the contact must be told about the
        // other one.
        s.find("ball")->addComponent<TriggerSpy>();
    });
    frames(1);
    scene().find("ball")->getComponent<Rigidbody>()->setVelocity({10, 0, 0});
    frames(30);
    // The trigger spans x 2.5 to 3.5. With its radius of 0.5 the ball has left it entirely once
    // past x = 4, so one entry is expected however many steps the overlap lasted.
    EXPECT_EQ(scene().find("ball")->getComponent<TriggerSpy>()->tags, "opponentGoalTrigger;");
    EXPECT_EQ(scene().find("goal")->getComponent<TriggerSpy>()->tags, "ball;");
    // A trigger does not stop what passes through it.
    EXPECT_GT(scene().find("ball")->transform().position().x, 4.0f);
}

TEST_F(TestWorld, DisabledColliderNeitherCollidesNorIsHitByRays) {
    load("S", [](Scene& s) {
        body(s, "ball", {0, 0, -0.5f}, 1.0f);
        GameObject& w = s.create("wall", "wall");
        w.transform().setPosition({2, 0, -0.5f});
        w.addComponent<BoxCollider>(glm::vec3(0.5f, 6, 2));
    });
    auto* wall = scene().find("wall")->getComponent<BoxCollider>();
    wall->setEnabled(false);
    frames(1);
    // The ray runs along z at x = 2, where the ball at x = 0 with radius 0.5 cannot be hit, so an
    // empty result speaks for the wall alone.
    EXPECT_TRUE(scene().physics().raycastAll(Ray{{2, 0, -10}, {0, 0, 1}}).empty());
    scene().find("ball")->getComponent<Rigidbody>()->setVelocity({10, 0, 0});
    frames(30);
    EXPECT_GT(scene().find("ball")->transform().position().x, 3.0f);
    wall->setEnabled(true);
    // Enabling the collider must show in the next cast with no frame between. The ball is past x =
    // 3 by now, so the single hit is the wall.
    EXPECT_EQ(scene().physics().raycastAll(Ray{{2, 0, -10}, {0, 0, 1}}).size(), 1u);
}

TEST_F(TestWorld, RaysFindCollidersAddedAfterACastAndMissHiddenAndDestroyedOnes) {
    load("S", [](Scene& s) { body(s, "ball", {0, 0, -0.5f}, 1.0f); });
    const Ray atWall{{2, 0, -10}, {0, 0, 1}};
    frames(1);
    // This cast comes before the wall exists, so a result or lookup kept from it would make the
    // later casts fail.
    EXPECT_TRUE(scene().physics().raycastAll(atWall).empty());
    GameObject& w = scene().create("wall", "wall");
    w.transform().setPosition({2, 0, -0.5f});
    w.addComponent<BoxCollider>(glm::vec3(0.5f, 6, 2));
    frames(1);
    ASSERT_EQ(scene().physics().raycastAll(atWall).size(), 1u);
    w.setActive(false);
    // Hiding and showing must take effect without a frame in between, while the destroyed wall
    // below is given one frame to go.
    EXPECT_TRUE(scene().physics().raycastAll(atWall).empty());
    w.setActive(true);
    EXPECT_EQ(scene().physics().raycastAll(atWall).size(), 1u);
    scene().destroy(w);
    frames(1);
    EXPECT_TRUE(scene().physics().raycastAll(atWall).empty());
    EXPECT_EQ(scene().physics().raycastAll(Ray{{0, 0, -10}, {0, 0, 1}}).size(), 1u);
}

TEST_F(TestWorld, WallsStopTheFastestBallWithoutTunnelling) {
    load("S", [](Scene& s) {
        GameObject& b = body(s, "ball", {0, 0, -0.5f}, 0.3f);
        b.getComponent<Rigidbody>()->setBullet(true);
        GameObject& w = s.create("wall", "wall");
        w.transform().setPosition({5, 0, -0.5f});
        w.addComponent<BoxCollider>(glm::vec3(0.2f, 6, 2));
    });
    frames(1, 0.02);
    // An impulse of 60 on a mass of 0.3 asks for 200 units a second, or 4 units in a step of 0.02.
    // The wall is 0.2 thick, so testing for overlap only at the end of a step could miss it.
    scene().find("ball")->getComponent<Rigidbody>()->addForce({60, 0, 0}, ForceMode::Impulse);
    frames(50, 0.02);
    EXPECT_LT(scene().find("ball")->transform().position().x, 5.0f);
}

// The look-ahead's copies skip Box2D's step timing; the scene's world, stepped between them, keeps it.
TEST_F(TestWorld, SceneWorldKeepsItsStepTimeWhileCopiesStep) {
    // The discs have a diameter of 1 and stand 1.2 apart, so disc0 can pass its push along the row
    // through the gaps of 0.2.
    load("S", [](Scene& s) {
        for (int i = 0; i < 10; ++i)
            body(s, "disc" + std::to_string(i), {1.2f * static_cast<float>(i), 0, -0.5f}, 1.0f);
    });
    scene().find("disc0")->getComponent<Rigidbody>()->setVelocity({30.0f, 1.0f, 0.0f});
    // The copy is taken after the velocity is set, so it starts with the same moving disc0 as the
    // scene.
    std::unique_ptr<PhysicsCopy> copy = scene().physics().copy();
    for (int f = 0; f < 300; ++f) {
        copy->step(0.02f);
        frames(1, 0.02);
    }
    EXPECT_GT(scene().physics().box2dMilliseconds(), 0.0);
    // disc9 starts at rest at 9 * 1.2 = 10.8, so it moves on in the copy only if the pushes reach
    // it there.
    EXPECT_GT(copy->state(copy->bodyOf(scene().find("disc9"))).position.x, 10.8f + 0.1f) << "the copy played on";
}

TEST_F(TestWorld, ShapesAtSeparateDepthsPassEachOther) {
    load("S", [](Scene& s) {
        body(s, "ball", {0, 0, -0.5f}, 1.0f);
        GameObject& w = s.create("button", "ui");
        // In x and y the button stands right in the ball's way. Its box spans z -4.25 to -3.75,
        // and that depth alone keeps it apart from the ball at -0.5.
        w.transform().setPosition({2, 0, -4.0f});
        w.addComponent<BoxCollider>(glm::vec3(0.5f, 6, 0.5f));
    });
    frames(1);
    scene().find("ball")->getComponent<Rigidbody>()->setVelocity({10, 0, 0});
    frames(30);
    EXPECT_GT(scene().find("ball")->transform().position().x, 3.0f);
}

TEST_F(TestWorld, WritingAPositionMovesTheBody) {
    load("S", [](Scene& s) { body(s, "disc", {0, 0, -0.5f}, 1.0f); });
    GameObject& d = *scene().find("disc");
    frames(1);
    d.transform().setPosition({4, 3, -0.5f});
    frames(5);
    EXPECT_NEAR(d.transform().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(d.transform().position().y, 3.0f, 1e-4f);
    // The ray checks that the collider moved with the transform, since a new transform position
    // alone would not show that.
    EXPECT_EQ(scene().physics().raycastAll(Ray{{4, 3, -10}, {0, 0, 1}}).size(), 1u);

    // Written back to the same spot after the body moved on in a step: it goes back there too.
    d.getComponent<Rigidbody>()->setVelocity({2, 0, 0});
    d.transform().setPosition({4, 3, -0.5f});
    frames(3);
    EXPECT_GT(d.transform().position().x, 4.05f);
    // These are the same numbers as in the write before, but the steps have moved the disc since.
    // Comparing with the last written value would see no change and leave the disc where it
    // drifted.
    d.transform().setPosition({4, 3, -0.5f});
    d.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
    frames(3);
    EXPECT_NEAR(d.transform().position().x, 4.0f, 1e-4f);
}

TEST_F(TestWorld, RayHitsNearestFirstAndSkipsInactiveObjects) {
    load("S", [](Scene& s) {
        GameObject& cam = s.create("cam", "MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>().orthographic = true;
        // The boxes are created far to near, so the expected near-to-far order cannot come from
        // the order of creation.
        for (auto [name, z] : {std::pair{"far", 0.0f}, std::pair{"near", -3.0f}, std::pair{"hidden", -6.0f}}) {
            GameObject& o = s.create(name, name);
            o.transform().setPosition({0, 0, z});
            o.addComponent<BoxCollider>(glm::vec3(1, 1, 0.5f));
        }
        s.find("hidden")->setActive(false);
    });
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const glm::vec3 centre = cam->worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
    auto hits = scene().physics().raycastAll(cam->screenPointToRay(centre));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "near");
    EXPECT_EQ(hits[1].object->name(), "far");
    // The near box is 0.5 deep around z = -3, so the ray from z = -10 enters it at -3 - 0.25 =
    // -3.25.
    EXPECT_NEAR(hits[0].point.z, -3.25f, 1e-3f);
    scene().findIncludingInactive("hidden")->setActive(true);
    hits = scene().physics().raycastAll(cam->screenPointToRay(centre));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->name(), "hidden");
}

TEST_F(TestWorld, ScreenAndWorldConversionsAgreeForBothProjections) {
    load("S", [](Scene& s) {
        GameObject& cam = s.create("cam", "MainCamera");
        cam.transform().setPosition({1, 2, -10.5f});
        cam.addComponent<Camera>();
    });
    Camera* cam = Camera::main();
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        const glm::vec3 world(3.0f, -4.0f, 0.0f);
        const glm::vec3 screen = cam->worldToScreenPoint(world);
        // The z of a screen point is its depth in front of the camera, 0 - (-10.5) = 10.5, in both
        // projections. screenToWorldPoint needs it to find the way back.
        EXPECT_NEAR(screen.z, 10.5f, 1e-4f);
        const glm::vec3 back = cam->screenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f) << "ortho=" << ortho;
        const Ray ray = cam->screenPointToRay(screen);
        // Solves for where the ray crosses the plane z = 0, which works for both projections
        // without the ray's direction having unit length.
        const float t = (world.z - ray.origin.z) / ray.direction.z;
        EXPECT_NEAR(glm::distance(ray.origin + ray.direction * t, world), 0.0f, 1e-3f);
    }
    // Higher on the screen is higher in the world (origin bottom left, y up).
    EXPECT_GT(cam->worldToScreenPoint({0, 5, 0}).y, cam->worldToScreenPoint({0, -5, 0}).y);
}

// Records, as the scene goes, what a component still sees of the physics world. It is added
// before the collider, so the collider outlives it.
class TeardownProbe : public Component {
public:
    // The collider is looked up here, while the object still has its components, and kept for the
    // destructor, which can then read it without asking the object.
    void onDestroy() override {
        collider = gameObject().getComponent<Collider>();
        seen->push_back(std::string("onDestroy fixture=") + (collider->fixture ? "set" : "null"));
    }
    // If onDestroy never ran, the pointer is still null and nothing is recorded, so the missing
    // line fails the test.
    ~TeardownProbe() override {
        if (collider) seen->push_back(std::string("freed fixture=") + (collider->fixture ? "set" : "null"));
    }
    Collider* collider = nullptr;
    std::vector<std::string>* seen = nullptr;
};

// The fixture must still be set in the hook and already null when the probe is freed: hooks run
// first, then the physics world goes and clears the pointer, then the components. The second disc
// lies 0.9 along x, less than the two radii together.
TEST_F(TestWorld, SceneTeardownRunsHooksFirstThenFreesThePhysicsWorldBeforeItsComponents) {
    std::vector<std::string> seen;
    load("S", [&](Scene& s) {
        GameObject& o = s.create("disc", "disc", &s.create("parent"));
        o.addComponent<TeardownProbe>().seen = &seen;
        o.addComponent<CircleCollider>(0.5f, 1.0f);
        o.addComponent<Rigidbody>();
        body(s, "other", {0.9f, 0, -0.5f}, 1.0f);
    });
    frames(3, 0.02);
    // Loading another scene frees this one; under the sanitizer build a write into a freed
    // collider or object fails here.
    load("Empty", [](Scene&) {});
    EXPECT_EQ(seen, (std::vector<std::string>{"onDestroy fixture=set", "freed fixture=null"}));
}

}  // namespace
}  // namespace discup::test
