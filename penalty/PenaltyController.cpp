/*
 * Runs the shoot-out's bookkeeping around penaltyRound, whose parity names the kicker. While it
 * runs, kickTaken opens a kick, decideKick grants the first claim its kicker makes and closes it,
 * and updateResultArray then raises the counter, stores the result and repaints the lights. update
 * reads the same counter to choose the live goal trigger, so claiming must come before recording.
 */
#include "penalty/PenaltyController.h"

#include <nlohmann/json.hpp>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "state/Match.h"
#include "state/MatchEvents.h"
#include "state/StoredKeys.h"

namespace discup {

namespace {

void setTriggerLive(GameObject* trigger, bool live) {
    if (auto* box = trigger->getComponent<BoxCollider>()) box->setEnabled(live);
}

bool isSide2(const std::string& who) { return who == tags::Opponent || who == tags::Player2; }

// Compares just these three fields, so materials that differ elsewhere count as the same one.
bool sameMaterial(const Material& a, const Material& b) {
    return a.color == b.color && a.mainTexture == b.mainTexture && a.unlit == b.unlit;
}

}  // namespace

void PenaltyController::awake() {
    DISCUP_ASSERT(match, "the shoot-out is given the scene's match");
    DISCUP_ASSERT(playerGoalTrigger && opponentGoalTrigger,
                  "the shoot-out is given both goal triggers (playerGoalTrigger, opponentGoalTrigger)");
    // Counting starts at 1, not 0, so that the odd-number test gives side 1 the first kick.
    match->penaltyRound = 1;
    Log::info("Penalty Round: " + std::to_string(match->penaltyRound));
    match->p1ResultArray.clear();
    match->p2ResultArray.clear();
    kickOpen_ = false;
    // The count comes from player1Lights; paint ignores an index past the end of player2Lights.
    for (std::size_t i = 0; i < player1Lights.size(); ++i) {
        paint(player1Lights, i, 0);
        paint(player2Lights, i, 0);
    }
}

void PenaltyController::update() {
    const bool side1Kicks = match->penaltyRound % 2 == 1;
    setTriggerLive(playerGoalTrigger, !side1Kicks);
    setTriggerLive(opponentGoalTrigger, side1Kicks);
}

void PenaltyController::paint(std::vector<GameObject*>& lights, std::size_t i, int material) {
    // A missing light, a short row or an unset material is passed over, so results are still
    // recorded when the scene has fewer lights.
    if (i >= lights.size() || !lights[i] || material >= static_cast<int>(resultMat.size())) return;
    if (auto* r = lights[i]->getComponent<MeshRenderer>()) r->material = resultMat[static_cast<std::size_t>(material)];
}

Routine PenaltyController::updateResultArray(std::string who, int result) {
    // The row is chosen by `who`, not by parity, so raising the counter first does no harm here. A
    // name of neither side still advances the counter but stores nothing.
    ++match->penaltyRound;
    Log::info("Penalty Round: " + std::to_string(match->penaltyRound));
    if (who == tags::Player)
        match->p1ResultArray.push_back(result);
    else if (isSide2(who))
        match->p2ResultArray.push_back(result);

    // Each row is repainted from its stored results: {1, 0} puts material 1 on light 0 and
    // material 2 on light 1, and later lights keep material 0.
    for (std::size_t i = 0; i < match->p1ResultArray.size(); ++i)
        paint(player1Lights, i, match->p1ResultArray[i] == 1 ? 1 : 2);
    for (std::size_t i = 0; i < match->p2ResultArray.size(); ++i)
        paint(player2Lights, i, match->p2ResultArray[i] == 1 ? 1 : 2);

    // The counter is already one past the recorded kick: the ninth result makes it 10 and play
    // goes on, the tenth makes it 11 and ends the match.
    if (match->penaltyRound > kicks) {
        co_await waitSeconds(0.2f);
        match->gameIsFinished = true;
        if (auto* manager = gameObject().getComponent<MatchEvents>()) manager->manageGameFinishState();
    }
}

void PenaltyController::kickTaken() {
    // After the tenth result the counter stands at 11, so a late flick opens nothing.
    if (match->penaltyRound <= kicks) kickOpen_ = true;
}

bool PenaltyController::decideKick(const std::string& who) {
    // In kick 3 a claim by "Player" passes and one by "Opponent" is refused; once the counter has
    // moved to 4, the answers swap.
    const bool side1Kicks = match->penaltyRound % 2 == 1;
    const bool isKicker = side1Kicks ? who == tags::Player : isSide2(who);
    if (!kickOpen_ || !isKicker) {
        Log::info("Kick " + std::to_string(match->penaltyRound) + " has no open outcome for " + who + "; ignored");
        return false;
    }
    kickOpen_ = false;
    return true;
}

int PenaltyController::lightState(const GameObject& light) const {
    const auto* r = light.getComponent<MeshRenderer>();
    if (!r) return -1;
    // If two entries look alike, the lower index is returned.
    for (std::size_t i = 0; i < resultMat.size(); ++i)
        if (sameMaterial(r->material, resultMat[i])) return static_cast<int>(i);
    return -1;
}

void PenaltyController::dumpState(nlohmann::json& state) {
    const Match& shown = MatchRecord::shown();
    state["penaltyRound"] = shown.penaltyRound;
    state["p1ResultArray"] = shown.p1ResultArray;
    state["p2ResultArray"] = shown.p2ResultArray;
    Scene* scene = SceneManager::activeScene();
    GameObject* controller = scene ? scene->findWithTag(tags::GameController) : nullptr;
    const PenaltyController* self = controller ? controller->getComponent<PenaltyController>() : nullptr;
    // Without a shoot-out in the active scene the two light keys are left out, while the board's
    // keys are already written.
    if (!self) return;
    auto states = [self](const std::vector<GameObject*>& lights) {
        nlohmann::json list = nlohmann::json::array();
        // A null light is written as -1, which keeps later entries at their kick's index.
        for (const GameObject* light : lights) list.push_back(light ? self->lightState(*light) : -1);
        return list;
    };
    state["player1Lights"] = states(self->player1Lights);
    state["player2Lights"] = states(self->player2Lights);
}

}  // namespace discup
