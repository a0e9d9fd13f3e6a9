/*
 * Sets up a shoot-out and takes its kicks by placing the ball instead of aiming it. kick() starts
 * the post-shot routine for the side whose turn it is, moves the ball into the goal trigger if it
 * is to score, and runs frames until kickDone(). Side and trigger both follow from whether
 * penaltyRound is odd.
 */
#include "tests/support/PenaltyWorld.h"

namespace discup::test {

void PenaltyWorld::SetUp() {
    MatchWorld::SetUp();
    registerPenaltyScenes();
    Prefs::setInt("IsPenalty", 1);
}

Scene& PenaltyWorld::loadPenalty(const std::string& name) {
    loadMatch(name);
    scene().findWithTag("opponentAI")->getComponent<OpponentAI>()->setEnabled(false);
    return scene();
}

PenaltyController& PenaltyWorld::penalty() {
    return *scene().findWithTag("GameController")->getComponent<PenaltyController>();
}

GoalKeeperController& PenaltyWorld::keeper(const std::string& disc) {
    return *object(disc).getComponent<GoalKeeperController>();
}

bool PenaltyWorld::live(const char* triggerTag) {
    return scene().findIncludingInactive(triggerTag)->getComponent<BoxCollider>()->enabled();
}

std::vector<int> PenaltyWorld::lightStates(const char* prefix) {
    std::vector<int> out;
    for (int i = 1; i <= 5; ++i) out.push_back(penalty().lightState(object(prefix + std::to_string(i))));
    return out;
}

void PenaltyWorld::ballInto(const char* triggerTag) {
    GameObject& ball = *scene().findWithTag("ball");
    // Speed left from before could carry the ball out of the trigger again.
    ball.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
    ball.transform().setPosition(scene().findIncludingInactive(triggerTag)->transform().position());
}

const char* PenaltyWorld::liveTrigger() {
    return liveMatch().penaltyRound % 2 == 1 ? "opponentGoalTrigger" : "playerGoalTrigger";
}

const char* PenaltyWorld::kicker() { return liveMatch().penaltyRound % 2 == 1 ? "Player" : "Opponent"; }

void PenaltyWorld::kick(bool scores) {
    // The round counter moves on during the kick, so the old number is kept to tell when this one
    // is over.
    const int before = liveMatch().penaltyRound;
    GlobalGameManager& m = manager();
    m.startRoutine(m.managePostShoot(*sideOfWho(kicker())));
    frames(10);
    if (scores) ballInto(liveTrigger());
    ASSERT_TRUE(runUntil([&] { return kickDone(before); }, 10.0)) << "kick " << before;
    if (liveMatch().penaltyRound > PC::kicks) runFor(0.3);
}

// A higher round is not enough, as the goal and shot flags may still be set from the kick. Once
// gameIsFinished is set, a shot flag that is still up no longer matters.
bool PenaltyWorld::kickDone(int round) {
    return liveMatch().penaltyRound > round && !liveMatch().goalHappened &&
           (!liveMatch().shootHappened || liveMatch().gameIsFinished);
}

}  // namespace discup::test
