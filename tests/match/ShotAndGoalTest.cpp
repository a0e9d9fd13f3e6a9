/*
 * Plays shots and goals in a loaded match scene and checks the turn, score, clocks, banner and
 * whistles that follow. The tests are driven by time: they load the match, flick a disc or drop
 * the ball into a goal trigger, run some simulated seconds and then read the state the match
 * keeps. Waits after a shot are measured against the 1.6 s between the flick and the hand-over of
 * the turn. Whistle counts need the audio history cleared first, because the start whistle is
 * recorded there too.
 */
#include "platform/audio/Audio.h"
#include "teams/FormationManager.h"
#include "tests/support/MatchWorld.h"
#include "ui/IngameFormation.h"

namespace discup::test {
namespace {

class ShotAndGoal : public MatchWorld {
protected:
    // Puts the ball inside a goal trigger, so that it enters it in the next physics step.
    void ballInto(const char* triggerTag) {
        GameObject& ball = *scene().findWithTag("ball");
        // Without this the ball would keep the speed of an earlier shot and could run out of the
        // trigger again.
        ball.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
        ball.transform().setPosition(scene().findWithTag(triggerTag)->transform().position());
    }
    int whistles() {
        int n = 0;
        // Each comparison adds 0 or 1, so this counts exact names since the history was last
        // cleared.
        for (const std::string& c : AudioSystem::history()) n += c == "whistle-start";
        return n;
    }
};

TEST_F(ShotAndGoal, AfterAWatchedShotTheOtherSideMovesWithFullClocks) {
    loadMatch();
    runFor(1.5);
    flick("PlayerUnit-4", {-2.0f, 0.0f});
    EXPECT_TRUE(liveMatch().shootHappened);
    EXPECT_FALSE(liveMatch().humanMayFlick);
    const float bar = manager().p1TimeBarCurrentScale;
    // The hand-over comes 1.1 + 0.5 = 1.6 s after the shot, so 1.5 s stops just short of it and
    // the 0.2 s run further down crosses it.
    runFor(1.5);
    EXPECT_TRUE(liveMatch().playersTurn) << "watched for 1.1 s, then 0.5 s more";
    EXPECT_EQ(manager().p1TimeBarCurrentScale, bar) << "the clocks freeze while a shot is watched";
    runFor(0.2);
    EXPECT_TRUE(liveMatch().opponentsTurn);
    EXPECT_EQ(liveMatch().round, 2);
    EXPECT_FALSE(liveMatch().shootHappened);
    EXPECT_EQ(manager().p1TimeBarCurrentScale, 1.0f);
    // Side 2's clock may already have run for about 0.1 s here, hence a tolerance that side 1's
    // refilled bar does not need.
    EXPECT_NEAR(manager().p2TimeBarCurrentScale, 1.0f, 0.01f);
}

TEST_F(ShotAndGoal, OwnGoalDuringTheWatchCancelsTheHandOverAndTheConcedingSideMovesNext) {
    loadMatch();
    runFor(1.5);
    flick("PlayerUnit-4", {-2.0f, 0.0f});
    // Half a second is well inside the 1.6 s, so the shot's hand-over is still pending when the
    // goal comes.
    runFor(0.5);
    ballInto("playerGoalTrigger");
    frames(2);
    EXPECT_TRUE(liveMatch().goalHappened);
    EXPECT_EQ(liveMatch().opponentGoals, 1);
    EXPECT_EQ(liveMatch().playerGoals, 0);
    EXPECT_EQ(liveMatch().round, 1);
    EXPECT_FALSE(liveMatch().shootHappened);
    ASSERT_NE(scene().find("GoalBanner"), nullptr);

    GlobalGameManager& m = manager();
    m.startRoutine(m.managePostGoal(Side::Two));  // a second report while the goal plays out is ignored
    runFor(0.9);
    EXPECT_EQ(liveMatch().opponentGoals, 1);
    EXPECT_NEAR(position("GoalBanner").x, 0.0f, 0.01f) << "the banner holds in the middle";
    // About 2.4 s will then have passed since the flick, so a hand-over still alive would have
    // raised the round to 2.
    runFor(1.0);
    EXPECT_EQ(liveMatch().round, 1) << "the shot's hand-over never ran";
    EXPECT_EQ(position("Ball"), glm::vec3(0.0f, -0.81f, -0.5f));
    EXPECT_FALSE(object("Ball").getComponent<TrailRenderer>()->enabled());

    AudioSystem::clearHistory();
    runFor(3.5);
    EXPECT_FALSE(liveMatch().goalHappened);
    EXPECT_TRUE(liveMatch().playersTurn);
    EXPECT_TRUE(liveMatch().humanMayFlick);
    EXPECT_EQ(whistles(), 1);
    EXPECT_TRUE(object("Ball").getComponent<TrailRenderer>()->enabled());
    EXPECT_EQ(scene().find("GoalBanner"), nullptr);
    EXPECT_EQ(text("OpponentGoalsText"), "1");
}

TEST_F(ShotAndGoal, AGoalPastTheLimitEndsTheMatchInsteadOfRestarting) {
    // Ten goals let play go on and eleven end the match: 9 + 1 = 10 gives false, 10 + 1 = 11 gives
    // true.
    struct Case {
        int before;
        bool ends;
    } cases[] = {{9, false}, {10, true}};
    for (const Case& c : cases) {
        loadMatch();
        runFor(2.0);  // past the start whistle
        liveMatch().playerGoals = c.before;
        liveMatch().opponentGoals = 4;
        ballInto("opponentGoalTrigger");
        frames(2);
        EXPECT_EQ(liveMatch().round, 2);
        AudioSystem::clearHistory();
        runFor(5.0);
        EXPECT_EQ(liveMatch().playerGoals, c.before + 1);
        EXPECT_EQ(liveMatch().gameIsFinished, c.ends) << c.before << " before the goal";
        // The restart is what clears this flag, so it stays set when the match ends instead.
        EXPECT_EQ(liveMatch().goalHappened, c.ends);
        EXPECT_EQ(logged("[info] GAME IS FINISHED."), c.ends);
        EXPECT_EQ(whistles(), c.ends ? 0 : 1);
        EXPECT_EQ(liveMatch().opponentsTurn, !c.ends);
    }
}

TEST_F(ShotAndGoal, AfterAGoalBothHumanSidesReturnToTheirStoredFormations) {
    Prefs::setInt("GameMode", 1);
    loadMatch();
    runFor(1.5);
    // The in-match formation panel stored new formations meanwhile.
    auto& panel = *scene().findIncludingInactive("FormationPanel")->getComponent<IngameFormation>();
    // This static ID selects whose formation the next save stores: 1 writes PlayerFormation, 2
    // writes Player2Formation. Set it before each save.
    IngameFormation::formationChangeRequestID = 1;
    panel.saveNewFormationSetting(3);
    IngameFormation::formationChangeRequestID = 2;
    panel.saveNewFormationSetting(1);
    EXPECT_EQ(Prefs::getInt("PlayerFormation"), 3);
    EXPECT_EQ(Prefs::getInt("Player2Formation"), 1);
    // Both discs are moved off their places, so finding them in formation later shows that the
    // goal put them back.
    for (const char* disc : {"PlayerUnit-2", "Player2Unit-4"}) object(disc).transform().setPosition({2, 2, -0.5f});
    ballInto("opponentGoalTrigger");
    runFor(5.0);
    ASSERT_EQ(lineUp().playerTeam.size(), 5u);
    ASSERT_EQ(lineUp().player2Team.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 p1 = FormationManager::getPositionInFormation(3, i);
        // Side 2 uses the same table mirrored, so a place (x, y, z) is expected at (-x, y, z).
        const glm::vec3 p2 = FormationManager::getPositionInFormation(1, i);
        const glm::vec3 at1 = lineUp().playerTeam[static_cast<std::size_t>(i)]->transform().position();
        const glm::vec3 at2 = lineUp().player2Team[static_cast<std::size_t>(i)]->transform().position();
        EXPECT_NEAR(glm::distance(at1, p1), 0.0f, 1e-3f) << "side 1 unit " << i;
        EXPECT_NEAR(glm::distance(at2, glm::vec3(-p2.x, p2.y, p2.z)), 0.0f, 1e-3f) << "side 2 unit " << i;
    }
    EXPECT_TRUE(lineUp().playerTeam[1]->getComponent<Collider>()->enabled());
}

}  // namespace
}  // namespace discup::test
