#pragma once
// In-process fixture for the penalty scenes: a shoot-out chosen as the menus choose it ("IsPenalty"
// 1), the real penalty scenes registered, and helpers that take a kick without relying on where
// the physics sends the ball.
#include <string>

#include "penalty/GoalKeeperController.h"
#include "penalty/PenaltyController.h"
#include "scenes/PenaltyScene.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {

class PenaltyWorld : public MatchWorld {
protected:
    using PC = PenaltyController;

    void SetUp() override {
        MatchWorld::SetUp();
        PC::resetSharedState();
        registerPenaltyScenes();
        Prefs::setInt("IsPenalty", 1);
    }

    // Loads a penalty scene and runs its first frame. The computer then takes no kick of its own:
    // its disc keeps goal, but its kicks are taken by kick() (where its flick sends the ball is
    // the opponent tests').
    Scene& loadPenalty(const std::string& name = "PenaltyWorld") {
        loadMatch(name);
        scene().findWithTag("opponentAI")->getComponent<OpponentAI>()->setEnabled(false);
        return scene();
    }
    PenaltyController& penalty() { return *scene().findWithTag("GameController")->getComponent<PenaltyController>(); }
    GoalKeeperController& keeper(const std::string& disc) { return *object(disc).getComponent<GoalKeeperController>(); }
    bool live(const char* triggerTag) {
        return scene().findIncludingInactive(triggerTag)->getComponent<BoxCollider>()->enabled();
    }
    // resultMat index shown by each light of a row, in kick order.
    std::vector<int> lightStates(const char* prefix) {
        std::vector<int> out;
        for (int i = 1; i <= 5; ++i) out.push_back(penalty().lightState(object(prefix + std::to_string(i))));
        return out;
    }

    // Puts the ball inside the trigger, so that it enters it in the next physics step.
    void ballInto(const char* triggerTag) {
        GameObject& ball = *scene().findWithTag("ball");
        ball.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
        ball.transform().setPosition(scene().findIncludingInactive(triggerTag)->transform().position());
    }
    // The trigger that reports a goal in the kick now taken.
    const char* liveTrigger() { return PC::penaltyRound % 2 == 1 ? "opponentGoalTrigger" : "playerGoalTrigger"; }
    const char* kicker() { return PC::penaltyRound % 2 == 1 ? "Player" : "Opponent"; }

    // The kicker of the kick now taken shoots as its control would (the flick's own rules are the
    // flick tests'); with `scores` the ball is put into the live trigger a few frames later. Returns
    // once the next kick's side has the move, or the shoot-out is over.
    void kick(bool scores) {
        const int before = PC::penaltyRound;
        GlobalGameManager& m = manager();
        m.startRoutine(m.managePostShoot(kicker()));
        frames(10);
        if (scores) ballInto(liveTrigger());
        ASSERT_TRUE(runUntil(
            [&] {
                return PC::penaltyRound > before && !GGM::goalHappened && (!GGM::shootHappened || GGM::gameIsFinished);
            },
            10.0))
            << "kick " << before;
        if (PC::penaltyRound > PC::kicks) runFor(0.3);
    }
};

}  // namespace discup::test
