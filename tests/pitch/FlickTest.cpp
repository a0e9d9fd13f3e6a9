/*
 * Drives flicks from press to release and checks what comes of them: the logged distance and
 * power, the disc's velocity, the aim display, the match counters and the turn. A disc flies
 * opposite to the pull, and a pull under 0.75 cancels without spending the round's one move.
 * Several tests reduce the pitch to one disc; those about turns and bookkeeping keep the full
 * line-up. Distance and power are read back from the newest matching log line, so they must be
 * read before the next flick.
 */
#include <glm/geometric.hpp>

#include "platform/audio/Audio.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

class Flick : public MatchWorld {
protected:
    // A match past its line-up, with only `disc` left on the pitch and side 1 to move.
    void lone(const std::string& disc) {
        loadMatch();
        // The line-up has to finish before the other discs are cleared. The ball then goes to y =
        // -8.5, out of the way of the flicks.
        runFor(1.2);
        clearPitchBut(disc);
        scene().findWithTag("ball")->transform().setPosition({0.0f, -8.5f, -0.5f});
    }
    bool aimShown() {
        return object("HelperArrow").getComponent<MeshRenderer>()->enabled() ||
               object("ShootCircle").getComponent<MeshRenderer>()->enabled() ||
               object("AimArrowBody").getComponent<MeshRenderer>()->enabled();
    }
    // Presses on the disc and pulls to `pull` without letting go.
    void pullTo(const std::string& disc, glm::vec2 pull) {
        // The place is read once, so the pull is measured from where the disc stood at the press.
        // Press and move get a frame each, and the third lets the aim objects follow before a test
        // reads them.
        const glm::vec3 from = position(disc);
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, true, screenOf(from)); });
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseMove(screenOf(from + glm::vec3(pull, 0.0f))); });
        frames(1);
    }
    // The number at the end of the last log line that starts with `prefix`.
    float lastNumber(const std::string& prefix) {
        // Searches from the newest line back; rfind with position 0 matches only at the start of a
        // line. Without a match the test is marked as failed and -1 comes back, so the caller goes
        // on.
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->rfind(prefix, 0) == 0) return std::stof(it->substr(prefix.size()));
        ADD_FAILURE() << "no line " << prefix;
        return -1.0f;
    }
    void release() {
        frames(1, 1.0 / 60.0, [] { InputState::get().mouseButton(0, false, InputState::get().mouse); });
    }
};

TEST_F(Flick, CapIsAStepAtForty) {
    struct Case {
        // From 40 on the impulse is multiplied by 0.85: 40 becomes 34 and 46.2857 becomes
        // 39.342845. Below 40 it passes unchanged, so 39.99 comes out stronger than 40.
        float in, out;
    } cases[] = {{39.9f, 39.9f}, {39.99f, 39.99f}, {40.0f, 34.0f}, {46.2857f, 39.342845f}, {10.0f, 10.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(glm::length(playerController::capImpulse({c.in, 0.0f, 0.0f})), c.out) << c.in;
}

TEST_F(Flick, APressFindsADiscStandingInsideEitherGoalArea) {
    // The goal's trigger stands between the camera and a disc inside it; the press must find the disc.
    const glm::vec2 spots[] = {{15.6f, -1.0f}, {16.4f, -4.0f}, {16.9f, 2.0f}, {15.0f, 2.2f}};
    for (float end : {-1.0f, 1.0f})
        for (const glm::vec2& spot : spots) {
            const glm::vec3 at(end * spot.x, spot.y, -0.5f);
            SCOPED_TRACE(testing::Message() << "disc at " << at.x << ", " << at.y);
            lone("PlayerUnit-4");
            GameObject& disc = object("PlayerUnit-4");
            disc.transform().setPosition(at);
            frames(1);
            // The pull points outwards at both ends. With end = -1 a disc at x = -15.6 is pulled
            // by -1.5 and must leave towards +x, so its velocity times end is negative.
            flick("PlayerUnit-4", {end * 1.5f, 0.0f});
            EXPECT_FALSE(liveMatch().humanMayFlick) << "the press took the disc";
            EXPECT_LT(velocity("PlayerUnit-4").x * end, 0.0f) << "flicked away from the back of the net";
        }
}

TEST_F(Flick, ShortPullCancelsWithoutUsingTheRoundsFlick) {
    lone("PlayerUnit-4");
    // Just under the 0.75 that a flick needs; the distance is logged even though the pull is
    // cancelled.
    pullTo("PlayerUnit-4", {-0.7f, 0.0f});
    EXPECT_FALSE(aimShown());
    release();
    EXPECT_NEAR(lastNumber("[info] currentDistance: "), 0.7f, 1e-3f);
    EXPECT_TRUE(liveMatch().humanMayFlick);
    EXPECT_EQ(velocity("PlayerUnit-4"), glm::vec3(0.0f));
    EXPECT_FALSE(liveMatch().shootHappened);

    // Pulled far, then brought back within 0.75 before letting go: cancelled as well.
    pullTo("PlayerUnit-4", {-2.5f, 0.0f});
    EXPECT_TRUE(aimShown());
    // The pointer ends 0.5 from the disc, on the other side of it. What counts is the distance at
    // the release, not the farthest one reached.
    frames(1, 1.0 / 60.0,
           [&] { InputState::get().mouseMove(screenOf(position("PlayerUnit-4") + glm::vec3(0.5f, 0, 0))); });
    frames(1);
    release();
    EXPECT_FALSE(aimShown());
    EXPECT_TRUE(liveMatch().humanMayFlick);
    EXPECT_EQ(velocity("PlayerUnit-4"), glm::vec3(0.0f));
}

TEST_F(Flick, PullBeyondMaxDistanceActsAsMaxButAimsAtTheFullLength) {
    lone("PlayerUnit-4");
    const glm::vec3 disc = position("PlayerUnit-4");
    pullTo("PlayerUnit-4", {0.0f, -3.0f});
    const glm::vec3 arrowAtMax = object("HelperArrow").transform().localScale();
    // The button stays down between the two pulls, so the disc is still at rest and the arrows can
    // be compared.
    pullTo("PlayerUnit-4", {0.0f, -5.0f});
    EXPECT_EQ(object("HelperArrow").transform().localScale(), arrowAtMax);
    EXPECT_NEAR(glm::distance(position("MouseHelperEnd"), disc + glm::vec3(0, 5, 0)), 0.0f, 1e-3f);
    // The distance is held at 3, which gives 1 + 6.6 × 1.3219, about 9.72, for both pulls.
    const float k = 1.0f + 3.0f * 2.2f * std::log2(2.5f);
    EXPECT_NEAR(arrowAtMax.x, k, 1e-4f);
    // Pulled towards -y: the arrow points along -y (270°), the aim arrow too, sized by aim 8.
    EXPECT_NEAR(object("HelperArrow").transform().eulerAngles().z, 270.0f, 0.01f);
    EXPECT_NEAR(object("AimArrow").transform().eulerAngles().z, 270.0f, 0.01f);
    EXPECT_NEAR(object("AimArrow").transform().localScale().x, -(8.0f / 2.5f + 1.5f), 1e-5f);
    release();
    // 36 × (1 + 10 / 35) = 46.3, cut by the cap to 39.3; the disc weighs 1.
    EXPECT_NEAR(lastNumber("[info] currentDistance: "), 5.0f, 1e-3f);
    EXPECT_NEAR(lastNumber("[info] shoot power: "), 39.3428f, 1e-3f);
    const glm::vec3 v = velocity("PlayerUnit-4");
    EXPECT_NEAR(glm::length(v), 39.3428f / PitchPhysics::discMass, 1e-3f);
    EXPECT_GT(v.y, 0.0f);
    EXPECT_EQ(liveMatch().playerShoots, 1);
    EXPECT_FALSE(liveMatch().humanMayFlick);
}

TEST_F(Flick, QuickFlickGivesTheSameImpulseAsASlowOne) {
    const glm::vec2 pull{-2.2f, 0.6f};
    lone("PlayerUnit-4");
    // Sets the figures that the quick flicks must match; they are kept in variables because each
    // case reloads the match and logs anew.
    flick("PlayerUnit-4", pull);  // ten frames of pulling
    const float slowDistance = lastNumber("[info] currentDistance: ");
    const glm::vec3 slowVelocity = velocity("PlayerUnit-4");
    ASSERT_GT(glm::length(slowVelocity), 1.0f);

    enum class Way { Mouse, Touch };
    struct Case {
        const char* what;
        Way way;
        bool moveLogged;  // a move event before the release
        bool releaseNextFrame;
    } cases[] = {
        {"mouse: press, move, release in one frame", Way::Mouse, true, false},
        {"mouse: press and move, release the next frame", Way::Mouse, true, true},
        {"mouse: press, release elsewhere the next frame", Way::Mouse, false, true},
        {"touch: begin, move, end in one frame", Way::Touch, true, false},
        {"touch: begin and move, end the next frame", Way::Touch, true, true},
    };
    for (const Case& c : cases) {
        lone("PlayerUnit-4");
        const glm::vec2 from = screenOf(position("PlayerUnit-4"));
        const glm::vec2 to = screenOf(position("PlayerUnit-4") + glm::vec3(pull, 0.0f));
        InputState& in = InputState::get();
        // Ends at `to`, which matters in the case without a move event: there the release alone
        // tells where the pull ended. Within this test the lambda hides the fixture's release().
        auto release = [&] {
            if (c.way == Way::Mouse)
                in.mouseButton(0, false, to);
            else
                in.touch(7, TouchPhase::Ended, to);
        };
        // Events sent in one callback belong to the same frame, so a whole flick may have to be
        // handled in one step.
        frames(1, 1.0 / 60.0, [&] {
            if (c.way == Way::Mouse)
                in.mouseButton(0, true, from);
            else
                in.touch(7, TouchPhase::Began, from);
            if (c.moveLogged) {
                if (c.way == Way::Mouse)
                    in.mouseMove(to);
                else
                    in.touch(7, TouchPhase::Moved, to);
            }
            if (!c.releaseNextFrame) release();
        });
        if (c.releaseNextFrame) frames(1, 1.0 / 60.0, release);
        EXPECT_NEAR(lastNumber("[info] currentDistance: "), slowDistance, 1e-3f) << c.what;
        EXPECT_NEAR(glm::distance(velocity("PlayerUnit-4"), slowVelocity), 0.0f, 1e-3f) << c.what;
        EXPECT_FALSE(liveMatch().humanMayFlick) << c.what;
    }
}

TEST_F(Flick, ArrowAngleFollowsThePullCounterClockwiseFromPlusX) {
    lone("PlayerUnit-4");
    struct Case {
        glm::vec2 pull;
        float degrees;
    } cases[] = {{{2, 0}, 0}, {{0, 2}, 90}, {{-2, 0}, 180}, {{1.5f, -1.5f}, 315}, {{-1, 1}, 135}};
    for (const Case& c : cases) {
        pullTo("PlayerUnit-4", c.pull);
        // Adding 360 before fmod brings a negative angle into range: -45 becomes 315.
        EXPECT_NEAR(std::fmod(object("HelperArrow").transform().eulerAngles().z + 360.0f, 360.0f), c.degrees, 0.05f)
            << c.pull.x << ", " << c.pull.y;
        // With the pointer back on the disc the release cancels. A real flick would use up the
        // move and leave the next case without an arrow.
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseMove(screenOf(position("PlayerUnit-4"))); });
        frames(1);
        release();  // back on the disc: cancelled
    }
    EXPECT_TRUE(liveMatch().humanMayFlick);
}

TEST_F(Flick, ShotsAndPassesAreBookedToTheFlickingSide) {
    // Power decides the kind: 30.9 counts as a shot, 23.1 as a pass. Each case names its counter
    // by a pointer to member; all four are read afterwards, so a flick booked twice or to the
    // wrong side fails too.
    struct Case {
        int gameMode;
        const char* disc;
        bool side2Turn;
        float pull;
        int Match::*counter;
    } cases[] = {
        {0, "PlayerUnit-4", false, 2.0f, &Match::playerShoots},  // 2 × 12 × 1.29 = 30.9
        {0, "PlayerUnit-4", false, 1.5f, &Match::playerPasses},  // 23.1
        {1, "PlayerUnit-4", false, 2.0f, &Match::playerShoots},
        {1, "Player2Unit-4", true, 2.0f, &Match::opponentShoots},  // team 0 under "Player2Flag" as well
        {1, "Player2Unit-4", true, 1.0f, &Match::opponentPasses},
    };
    int Match::*all[] = {&Match::playerShoots, &Match::playerPasses, &Match::opponentShoots, &Match::opponentPasses};
    for (const Case& c : cases) {
        Prefs::setInt("GameMode", c.gameMode);
        loadMatch();
        runFor(1.2);
        // Gives side 2 the turn at once, without a flick by side 1. Its disc is pulled towards +x
        // and so flies towards -x.
        if (c.side2Turn) manager().setNewRound(1);
        flick(c.disc, {c.side2Turn ? 1.0f * c.pull : -c.pull, 0.0f});
        for (int Match::*counter : all)
            EXPECT_EQ(liveMatch().*counter, counter == c.counter ? 1 : 0)
                << "mode " << c.gameMode << " " << c.disc << " pull " << c.pull;
    }
}

TEST_F(Flick, OneFlickPerRoundAndOnlyForTheSideInTurn) {
    Prefs::setInt("GameMode", 1);
    loadMatch();
    runFor(1.2);
    // This attempt must not spend side 1's move either, which the next flick shows by being booked
    // as a shot.
    flick("Player2Unit-4", {1.5f, 0.0f});  // side 2's disc in side 1's turn
    EXPECT_EQ(velocity("Player2Unit-4"), glm::vec3(0.0f));
    EXPECT_FALSE(aimShown());
    EXPECT_FALSE(liveMatch().shootHappened);

    flick("PlayerUnit-4", {-2.0f, 0.0f});
    EXPECT_EQ(liveMatch().playerShoots, 1);
    flick("PlayerUnit-5", {-2.0f, 0.0f});  // a second disc in the same round
    EXPECT_EQ(velocity("PlayerUnit-5"), glm::vec3(0.0f));
    EXPECT_EQ(liveMatch().playerShoots, 1);
    EXPECT_EQ(liveMatch().playerPasses, 0);

    // Long enough for the round to pass to the other side, which gets a move of its own.
    runFor(1.7);
    ASSERT_TRUE(liveMatch().opponentsTurn);
    EXPECT_TRUE(liveMatch().humanMayFlick);
    flick("Player2Unit-5", {2.0f, 0.0f});
    EXPECT_EQ(liveMatch().opponentShoots, 1);
    runFor(1.7);
    EXPECT_TRUE(liveMatch().playersTurn);
}

TEST_F(Flick, SelectionRingsShowTheSideInTurn) {
    Prefs::setInt("GameMode", 1);
    loadMatch();
    frames(1);
    auto ring = [&](const char* disc) {
        return object(std::string(disc) + "-Ring").getComponent<MeshRenderer>()->enabled();
    };
    EXPECT_TRUE(ring("PlayerUnit-1"));
    EXPECT_FALSE(ring("Player2Unit-1"));
    manager().setNewRound(1);
    frames(1);
    EXPECT_FALSE(ring("PlayerUnit-1"));
    EXPECT_TRUE(ring("Player2Unit-1"));
    // The turn is still side 2's, so it is the goal that turns its ring off.
    liveMatch().goalHappened = true;
    frames(1);
    EXPECT_FALSE(ring("Player2Unit-1"));
}

TEST_F(Flick, BallContactPlaysTheHitSoundOnceWhileItLasts) {
    lone("PlayerUnit-4");
    GameObject& b = *scene().findWithTag("ball");
    // The ball lies 3 to the right and the pull goes left, so the disc runs straight at it.
    // Clearing the history afterwards leaves out sounds from loading.
    b.transform().setPosition(position("PlayerUnit-4") + glm::vec3(3.0f, 0.0f, 0.0f));
    AudioSystem::clearHistory();
    flick("PlayerUnit-4", {-2.0f, 0.0f});
    runFor(0.5);
    int hits = 0;
    for (const std::string& c : AudioSystem::history()) hits += c == "hit-ball";
    EXPECT_EQ(hits, 1);
}

}  // namespace
}  // namespace discup::test
