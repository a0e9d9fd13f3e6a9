/*
 * Runs penalty scenes in simulated time and checks how a disc keeps goal: by itself when the
 * computer steers it, or under a mouse or finger drag when side 1 does. Pointer events enter
 * InputState through the callback of a single frame; the tests then read disc positions, the hint
 * object and the log. Side 1 starts as the kicker, so the drag tests first play a missed kick to
 * bring its disc into goal.
 */
#include <cmath>

#include "tests/support/PenaltyWorld.h"

namespace discup::test {
namespace {

class GoalKeeper : public PenaltyWorld {
protected:
    bool hintShown() { return object("PenaltyHelperArrow").activeSelf(); }
    // Side 1 misses the first kick, so that its disc keeps goal in the second, and walks there.
    void sideOneKeepsGoal() {
        // The scene gets 3 s to settle, then the miss moves penaltyRound from 1 to 2. The second
        // after that covers the walk to x = 13, so that a later press finds the disc at rest.
        runFor(3.0);
        kick(false);
        ASSERT_EQ(liveMatch().penaltyRound, 2);
        runFor(1.0);
        ASSERT_NEAR(glm::distance(position("PlayerUnit-1"), glm::vec3(13.0f, -1.0f, -0.5f)), 0.0f, 1e-3f);
    }
    void press(const glm::vec3& world) {
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, true, screenOf(world)); });
    }
    void moveTo(const glm::vec3& world) {
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseMove(screenOf(world)); });
    }
    void release() {
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, false, InputState::get().mouse); });
    }
};

TEST_F(GoalKeeper, OutsideAShootOutTheKeeperSwitchesItselfOff) {
    Prefs::setInt("IsPenalty", 0);
    Prefs::setInt("PenaltyMode", 1);
    Prefs::setInt("PenaltyModeLeague", 2);  // names the Mexico scene, not this one
    loadPenalty("PenaltyLeagueegypt");
    ASSERT_FALSE(liveMatch().isPenaltyKick);
    EXPECT_FALSE(keeper("Opponent-Player-1").enabled());
    EXPECT_FALSE(keeper("PlayerUnit-1").enabled());
    // Six seconds is twice the keeper's start delay, so a keeper that ran would have had time to
    // set canMove.
    runFor(6.0);
    EXPECT_FALSE(keeper("Opponent-Player-1").canMove && keeper("Opponent-Player-1").isGoalkeeper)
        << "its per-frame step never ran";
}

TEST_F(GoalKeeper, TheComputersKeeperWaitsThreeSecondsThenCrossesTheGoalWithinFourOfTheMiddle) {
    loadPenalty();
    EXPECT_FALSE(hintShown());
    runFor(2.9);
    EXPECT_EQ(position("Opponent-Player-1"), glm::vec3(13.0f, -1.0f, -0.5f)) << "on its spot, idle for the start delay";
    EXPECT_FALSE(hintShown());

    // Each move ends on the other side of y = 0 from where it started, at most 4 from it. Between
    // frames the keeper may move again only right after a move ended (or the delay did).
    GoalKeeperController& k = keeper("Opponent-Player-1");
    // Gathers y in the frames where canMove is set: first the start spot, then the end point of
    // each move. The loop covers 12 s, room for roughly 14 moves of 0.83 s.
    std::vector<float> ends;
    for (int i = 0; i < 60 * 12; ++i) {
        frames(1);
        const glm::vec3 at = position("Opponent-Player-1");
        ASSERT_LE(std::abs(at.y), 4.0f + 1e-4f);
        ASSERT_EQ(at.x, 13.0f);
        if (k.canMove) ends.push_back(at.y);
    }
    ASSERT_EQ(ends.front(), -1.0f) << "the delay ends on the spot";
    ASSERT_GE(ends.size(), 8u) << "a move lasts about 0.83 s";
    for (std::size_t i = 1; i < ends.size(); ++i) {
        // An end at exactly 0 passes from either side. After -1.0 an end of 2.3 passes; after 2.3
        // the next must be 0 or less.
        if (ends[i - 1] < 0.0f)
            EXPECT_GE(ends[i], 0.0f) << "move " << i << " from " << ends[i - 1];
        else
            EXPECT_LE(ends[i], 0.0f) << "move " << i << " from " << ends[i - 1];
    }
    EXPECT_EQ(position("PlayerUnit-1"), glm::vec3(0.0f, -1.0f, -0.5f)) << "the kicker is no keeper";
}

TEST_F(GoalKeeper, TheDraggedKeeperFollowsThePointerAlongTheGoalLineWithinItsLimitsAndSnapsBack) {
    loadPenalty();
    sideOneKeepsGoal();
    frames(1);
    EXPECT_TRUE(hintShown()) << "side 1 keeps goal and has not dragged yet";

    press(position("PlayerUnit-1"));
    EXPECT_TRUE(logged("[info] objectHit: PlayerUnit-1"));
    // Targets between -7 and 6 are taken as they are; 8.5 stops at 6 and -9.5 at -7. The last case
    // shows that the keeper comes free of a limit again.
    struct Case {
        float pointerY, keeperY;
    } cases[] = {{2.0f, 2.0f},   {-3.5f, -3.5f}, {5.9f, 5.9f}, {8.5f, 6.0f},
                 {-6.9f, -6.9f}, {-9.5f, -7.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        moveTo({13.0f, c.pointerY, -0.5f});
        const glm::vec3 at = position("PlayerUnit-1");
        EXPECT_NEAR(at.y, c.keeperY, 1e-3f) << "pointer at y " << c.pointerY;
        EXPECT_EQ(at.x, 13.0f);
        EXPECT_EQ(at.z, -0.5f);
    }
    moveTo({9.0f, 3.0f, -0.5f});  // off the line: only the pointer's y counts
    EXPECT_NEAR(position("PlayerUnit-1").y, 3.0f, 1e-3f);
    EXPECT_EQ(position("PlayerUnit-1").x, 13.0f);
    EXPECT_FALSE(hintShown()) << "the first drag hides the hint";

    release();
    EXPECT_EQ(position("PlayerUnit-1"), glm::vec3(13.0f, -1.0f, -0.5f)) << "back on the spot in the release frame";
    runFor(0.5);
    EXPECT_EQ(position("PlayerUnit-1"), glm::vec3(13.0f, -1.0f, -0.5f));
    EXPECT_FALSE(hintShown());
}

TEST_F(GoalKeeper, APressOffTheKeeperDoesNotDragIt) {
    loadPenalty();
    sideOneKeepsGoal();
    // The press lands 3 units from the disc in x and 5 in y. The pointer then goes onto the goal
    // line, where a drag, had one begun, would put the keeper at y = 4.
    press({10.0f, 4.0f, -0.5f});
    moveTo({13.0f, 4.0f, -0.5f});
    EXPECT_EQ(position("PlayerUnit-1"), glm::vec3(13.0f, -1.0f, -0.5f));
    release();
    EXPECT_FALSE(logged("[info] objectHit: PlayerUnit-1"));
    EXPECT_TRUE(hintShown());
}

TEST_F(GoalKeeper, TheHintShowsOnlyWhileSideOneKeepsGoalAndNeverAgainAfterTheFirstDrag) {
    loadPenalty();
    sideOneKeepsGoal();
    frames(1);
    EXPECT_TRUE(hintShown());
    kick(false);  // side 2 misses: side 1 kicks next
    frames(1);
    EXPECT_FALSE(hintShown()) << "nothing to drag while side 1 kicks";
    // Side 1 misses too, which leads to round 4; in even rounds side 2 kicks and side 1 keeps
    // goal.
    kick(false);
    runFor(1.0);
    EXPECT_TRUE(hintShown()) << "side 1 keeps goal again, still undragged";

    press(position("PlayerUnit-1"));
    moveTo({13.0f, 1.0f, -0.5f});
    release();
    // Two more misses lead from round 4 to round 6, with side 1 in goal again, so it is the
    // earlier drag that keeps the hint away.
    kick(false);
    kick(false);
    runFor(1.0);
    ASSERT_EQ(liveMatch().penaltyRound, 6);
    EXPECT_FALSE(hintShown());
}

TEST_F(GoalKeeper, AFingerDragMovesTheKeeperWithOneRoutine) {
    loadPenalty();
    sideOneKeepsGoal();
    const std::size_t routines = scene().routineCount();
    const glm::vec2 at = screenOf(position("PlayerUnit-1"));
    frames(1, 1.0 / 60.0, [&] { InputState::get().touch(0, TouchPhase::Began, at); });
    // Thirty steps of 0.1 take the finger from y = -1 to 2, which is inside the keeper's limits.
    for (int i = 1; i <= 30; ++i) {
        const glm::vec2 to = screenOf({13.0f, -1.0f + 0.1f * static_cast<float>(i), -0.5f});
        frames(1, 1.0 / 60.0, [&] { InputState::get().touch(0, TouchPhase::Moved, to); });
    }
    EXPECT_NEAR(position("PlayerUnit-1").y, 2.0f, 1e-3f);
    EXPECT_LE(scene().routineCount(), routines + 1) << "every moving frame is a press; it starts no second drag";
    frames(1, 1.0 / 60.0, [&] { InputState::get().touch(0, TouchPhase::Ended, screenOf({13.0f, 2.0f, -0.5f})); });
    frames(1);
    EXPECT_EQ(position("PlayerUnit-1"), glm::vec3(13.0f, -1.0f, -0.5f));
}

}  // namespace
}  // namespace discup::test
