/*
 * Checks the ball's own behaviour in a minimal scene: damping by speed, the push back from the
 * borders, the counting of shots near a goal, the spin after a disc's contact and the post sound.
 * The fixture hands BallManager a Match that the tests own, so turns and goals are set by writing
 * its flags. Some checks call the manager's methods directly; others step frames and read the
 * body, the transform or the counters.
 */
#include "pitch/BallManager.h"
#include "platform/audio/Audio.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

// A ball alone with the two goal triggers' markers: no walls, no manager.
class Ball : public MatchWorld {
protected:
    void SetUp() override {
        MatchWorld::SetUp();
        load("BallOnly", [this](Scene& s) {
            s.create("playerGoalTrigger", "playerGoalTrigger").transform().setPosition({-16.95f, -1.0f, -0.5f});
            s.create("opponentGoalTrigger", "opponentGoalTrigger").transform().setPosition({16.95f, -1.0f, -0.5f});
            GameObject& b = s.create("Ball", "ball");
            b.transform().setPosition({0.0f, 0.0f, -0.5f});
            b.addComponent<SphereCollider>(0.45f);
            auto& rb = b.addComponent<Rigidbody>();
            rb.setMass(0.8f);
            rb.setFreezeRotation(true);
            b.addComponent<BallManager>().match = &match;
        });
        // Plain pointers into the loaded scene, which keeps the objects; they hold only while that
        // scene stays loaded.
        ball = scene().find("Ball");
        body = ball->getComponent<Rigidbody>();
        manager = ball->getComponent<BallManager>();
    }
    Match match;  // the ball's match, without a match manager
    GameObject* ball = nullptr;
    Rigidbody* body = nullptr;
    BallManager* manager = nullptr;
};

TEST_F(Ball, DampingSwitchesAtHalfAUnitPerSecond) {
    // The boundary belongs to the upper range: 0.49 gives the stronger drag of 2.0, 0.5 already
    // gives 0.9.
    struct Case {
        float speed, drag;
    } cases[] = {{0.0f, 2.0f}, {0.49f, 2.0f}, {0.5f, 0.9f}, {20.0f, 0.9f}};
    for (const Case& c : cases) {
        body->setVelocity({0.0f, c.speed, 0.0f});
        manager->manageBallFriction();
        EXPECT_EQ(body->drag(), c.drag) << "speed " << c.speed;
    }
}

TEST_F(Ball, PushedBackFromTheBordersOutsideTheGoalMouths) {
    // The cases close in on the limits: (16, 0) and (-16, 2.6) lie in a goal mouth and are left
    // alone, while (16, 3) is pushed back in x. In a corner such as (16, 8) both axes push at
    // once.
    struct Case {
        glm::vec2 at;
        glm::vec2 push;  // sign of the velocity one step later
    } cases[] = {
        {{16, 0}, {0, 0}},    {{16, 3}, {-1, 0}}, {{16, 8}, {-1, -1}},   {{-16, -5}, {1, 0}},    {{0, -10}, {0, 1}},
        {{0, 7.9f}, {0, -1}}, {{15, 3}, {0, 0}},  {{-16, 2.6f}, {0, 0}}, {{-16, -9.9f}, {1, 1}},
    };
    for (const Case& c : cases) {
        ball->transform().setPosition({c.at.x, c.at.y, -0.5f});
        // The push is added at the end of a frame and acts in the next physics step: one frame to
        // flush the last case's push, one to see this one's. A frame of 0.02 s is one step.
        frames(1, 0.02);
        // The flush frame may have moved the ball and given it speed, so both are set again; the
        // velocity read below then stems from this case's push.
        body->setVelocity(glm::vec3(0.0f));
        ball->transform().setPosition({c.at.x, c.at.y, -0.5f});
        frames(1, 0.02);
        const glm::vec3 v = body->velocity();
        const glm::vec2 sign(v.x > 1e-6f ? 1 : (v.x < -1e-6f ? -1 : 0), v.y > 1e-6f ? 1 : (v.y < -1e-6f ? -1 : 0));
        EXPECT_EQ(sign, c.push) << "at (" << c.at.x << ", " << c.at.y << ")";
        EXPECT_EQ(ball->transform().position().z, -0.5f);
    }
}

TEST_F(Ball, ShotToGoalCountsOncePerFiveSecondsInTheAttackersTurn) {
    match.playersTurn = true;
    // Ball and trigger share y = -1, so they are exactly 7.9 apart in x, with the ball at 9.05.
    ball->transform().setPosition({16.95f - 7.9f, -1.0f, -0.5f});
    frames(1);
    EXPECT_EQ(match.playerShootToGate, 1);
    EXPECT_TRUE(logged("[info] [LEFT] Shoot to goal happened!"));
    runFor(4.9);
    EXPECT_EQ(match.playerShootToGate, 1);
    runFor(0.2);
    EXPECT_EQ(match.playerShootToGate, 2) << "re-armed after 5 s, the ball still in the area";

    // Side 2's turn near the goal side 2 attacks counts for side 2; near its own goal nothing.
    match.playersTurn = false;
    match.opponentsTurn = true;
    // The wait outlasts the 5 s pause after the last count, so the counter stays at 0 because of
    // the side and the goal. It also leaves the single frame below free to count.
    runFor(5.1);
    EXPECT_EQ(match.opponentShootToGate, 0);
    ball->transform().setPosition({-16.95f + 7.0f, -1.0f, -0.5f});
    frames(1);
    EXPECT_EQ(match.opponentShootToGate, 1);
    EXPECT_TRUE(logged("[info] [RIGHT] Shoot to goal happened!"));
    EXPECT_EQ(match.playerShootToGate, 2);

    match.goalHappened = true;  // no counting while a goal plays out
    // Again longer than the pause, so goalHappened is what holds the counter at 1.
    runFor(5.1);
    EXPECT_EQ(match.opponentShootToGate, 1);
}

TEST_F(Ball, ASecondContactDoesNotRestartTheSpin) {
    GameObject& disc = scene().create("disc", "Player");
    Collision hit{&disc, glm::vec3(0.0f), glm::vec3(0.0f)};
    manager->onCollisionEnter(hit);
    EXPECT_TRUE(manager->frFlag);
    const glm::quat before = ball->transform().rotation();
    runFor(1.0);
    EXPECT_NE(ball->transform().rotation(), before);
    manager->onCollisionEnter(hit);
    // This makes 2.45 s since the first contact, and the next step 2.55 s. A restart at the second
    // contact would have kept the spin going until 3.5 s.
    runFor(1.45);
    EXPECT_TRUE(manager->frFlag);
    runFor(0.1);
    EXPECT_FALSE(manager->frFlag) << "one spin of 2.5 s from the first contact";

    manager->onCollisionEnter(hit);
    frames(5);
    match.goalHappened = true;
    frames(1);
    EXPECT_FALSE(manager->frFlag) << "a goal stops the spin";
    const glm::quat still = ball->transform().rotation();
    frames(3);
    EXPECT_EQ(ball->transform().rotation(), still);
}

TEST_F(Ball, PostHitSoundsAndOtherContactsAreSilent) {
    ball->addComponent<AudioSource>();
    // The source joins after the ball was set up, so awake() is called by hand before a contact is
    // reported.
    manager->awake();
    manager->ballHitPost = AudioClip{"hit-post", 0.35f};
    GameObject& post = scene().create("post", "gatePost");
    GameObject& wall = scene().create("wall", "Untagged");
    AudioSystem::clearHistory();
    manager->onCollisionEnter(Collision{&wall, {}, {}});
    EXPECT_TRUE(AudioSystem::history().empty());
    EXPECT_FALSE(manager->frFlag);
    manager->onCollisionEnter(Collision{&post, {}, {}});
    manager->onCollisionEnter(Collision{&post, {}, {}});  // still playing: not restarted
    EXPECT_EQ(AudioSystem::history(), std::vector<std::string>{"hit-post"});
}

}  // namespace
}  // namespace discup::test
