/*
 * Copies the match's teams and counters into the flags and labels of the summary. start() runs
 * showSummary() once and there is no update() to follow later changes, so the counters have to be
 * final by the component's first frame.
 */
#include "match/GameSummaryManager.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Renderers.h"
#include "state/Match.h"
#include "state/StoredKeys.h"

namespace discup {
namespace {

// A label the scene left unset is skipped.
void setNumber(TextLabel* label, int value) {
    if (label) label->text = std::to_string(value);
}

}  // namespace

void GameSummaryManager::showFlag(GameObject* flag, const char* key, int id) {
    // The id indexes availableFlags directly, so both ends are checked: with 8 pictures, 0 to 7
    // pass and 8 is logged, leaving the flag's texture alone.
    if (id < 0 || id >= static_cast<int>(availableFlags.size())) {
        Log::error(std::string("Stored ") + key + " " + std::to_string(id) + " has no flag picture");
        return;
    }
    if (!flag) return;
    if (auto* r = flag->getComponent<MeshRenderer>())
        r->material.mainTexture = availableFlags[static_cast<std::size_t>(id)];
}

void GameSummaryManager::start() {
    DISCUP_ASSERT(match, "the match summary is given the scene's match");
    showSummary();
}

void GameSummaryManager::showSummary() {
    // The teams of the match's set-up (the demo's own, not the player's stored ones).
    const MatchSetup& setup = match->setup;
    // A set-up without a flag counts as team 0, which still goes through the range check when
    // there are no pictures.
    showFlag(uiP1Flag, keys::PlayerFlag, setup.playerFlag.value_or(0));
    if (setup.tournament != 0)
        showFlag(uiP2Flag, keys::OpponentFlag, setup.opponentFlag.value_or(0));
    else
        showFlag(uiP2Flag, keys::Player2Flag, setup.player2Flag.value_or(0));
    setNumber(uiP1Goals, match->playerGoals);
    setNumber(uiP2Goals, match->opponentGoals);
    setNumber(uiP1Pass, match->playerPasses);
    setNumber(uiP2Pass, match->opponentPasses);
    setNumber(uiP1Shoots, match->playerShoots);
    setNumber(uiP2Shoots, match->opponentShoots);
    setNumber(uiP1ShootsToGate, match->playerShootToGate);
    setNumber(uiP2ShootsToGate, match->opponentShootToGate);
}

}  // namespace discup
