#pragma once
// In-process fixture for the penalty scenes: a shoot-out chosen as the menus choose it ("IsPenalty"
// 1), the real penalty scenes registered, and helpers that take a kick without relying on where
// the physics sends the ball. The bodies are compiled once, in PenaltyWorld.cpp.
#include <string>
#include <vector>

#include "penalty/GoalKeeperController.h"
#include "penalty/PenaltyController.h"
#include "scenes/PenaltyScene.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {

class PenaltyWorld : public MatchWorld {
protected:
    using PC = PenaltyController;

    void SetUp() override;

    // Loads a penalty scene and runs its first frame. The computer then takes no kick of its own:
    // its disc keeps goal, but its kicks are taken by kick() (where its flick sends the ball is
    // the opponent tests').
    Scene& loadPenalty(const std::string& name = "PenaltyWorld");
    PenaltyController& penalty();
    GoalKeeperController& keeper(const std::string& disc);
    bool live(const char* triggerTag);
    // resultMat index shown by each light of a row, in kick order.
    std::vector<int> lightStates(const char* prefix);

    // Puts the ball inside the trigger, so that it enters it in the next physics step.
    void ballInto(const char* triggerTag);
    // The trigger that reports a goal in the kick now taken.
    const char* liveTrigger();
    const char* kicker();

    // The kicker of the kick now taken shoots as its control would (the flick's own rules are the
    // flick tests'); with `scores` the ball is put into the live trigger a few frames later. Returns
    // once the next kick's side has the move, or the shoot-out is over.
    void kick(bool scores);
    // True once kick `round` has its result and the next kick's side has the move, or the
    // shoot-out is over.
    bool kickDone(int round);
};

}  // namespace discup::test
