/*
 * Lets the player named by formationChangeRequestID choose one of five formations by tapping a
 * button. Every update first checks whether the panel has just reappeared, in which case the
 * formations are read again from the match setup and the tick is put on that player's current
 * choice. It then handles a tap, which moves the tick and saves the new choice, and refreshes the
 * label. The request number is static and must be 1 or 2 before the panel appears, or no stored
 * choice is ticked.
 */
#include "ui/IngameFormation.h"

#include <nlohmann/json.hpp>
#include <string>

#include "localization/GameMultiLang.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Renderers.h"
#include "platform/store/Prefs.h"
#include "state/Match.h"
#include "state/StoredKeys.h"

namespace discup {

// Static, so the value outlives any single panel. At 0 neither player is selected, and a tap
// changes no stored formation.
int IngameFormation::formationChangeRequestID = 0;

namespace {

// The position in this array is the formation ID that gets saved: a tap on BtnFormation-03 saves
// 2. Reordering the names would change what already stored IDs mean.
constexpr const char* kFormationButtons[] = {"BtnFormation-01", "BtnFormation-02", "BtnFormation-03", "BtnFormation-04",
                                             "BtnFormation-05"};

}  // namespace

void IngameFormation::update() {
    // Updates run every frame while the panel is active, so a gap means it has just appeared.
    const long frame = Time::frameCount();
    // If the last update ran in frame 100, frame 101 fetches nothing, but a first update in frame
    // 250 does. Fetching comes before the tap is handled, so a tap in that same frame has the last
    // word on the tick.
    if (frame != lastUpdateFrame_ + 1) fetchFormations();
    lastUpdateFrame_ = frame;
    touchManager();
    if (requestByLabel)
        if (auto* label = requestByLabel->getComponent<TextLabel>())
            label->text = "(" + GameMultiLang::GetTraduction("formation.player") + " " +
                          std::to_string(formationChangeRequestID) + ")";
}

// Both pointers are used without a check later on, so a panel that is wired up incompletely is
// caught here.
void IngameFormation::awake() {
    DISCUP_ASSERT(match, "the formation panel is given the scene's match");
    DISCUP_ASSERT(tickGo, "the formation panel has its tick (FormationTick)");
}

void IngameFormation::fetchFormations() {
    player1Formation = match->setup.playerFormation;
    player2Formation = match->setup.player2Formation;
    Log::info("formationChangeRequestID: " + std::to_string(formationChangeRequestID));
    Log::info("player1FormationID: " + std::to_string(player1Formation) +
              " | player2FormationID: " + std::to_string(player2Formation));
    int shown = -1;
    if (formationChangeRequestID == 1)
        shown = player1Formation;
    else if (formationChangeRequestID == 2)
        shown = player2Formation;
    else
        return;
    // A stored id off the table has no button to tick.
    if (shown < 0 || shown >= static_cast<int>(availableFormationButtons.size()) ||
        !availableFormationButtons[static_cast<std::size_t>(shown)])
        return;
    moveTickToPosition(availableFormationButtons[static_cast<std::size_t>(shown)]->transform().position());
}

void IngameFormation::touchManager() {
    GameObject* hit = tap_.tappedObject();
    if (!hit) return;
    hitInfo = tap_.hitInfo;
    ray = tap_.ray;
    for (int id = 0; id < 5; ++id) {
        if (hit->name() != kFormationButtons[id]) continue;
        moveTickToPosition(hit->transform().position());
        saveNewFormationSetting(id);
        return;
    }
}

void IngameFormation::moveTickToPosition(glm::vec3 newPos) {
    // Switched on with each move, so the tick may start out hidden until there is a button to
    // mark.
    if (auto* r = tickGo->getComponent<MeshRenderer>()) r->setEnabled(true);
    tickGo->transform().setPosition(newPos + glm::vec3(0.0f, 0.0f, -1.0f));
}

// Updates the setup as well as the store, because fetchFormations() reads the setup: with the
// store alone, a reopened panel would tick the old choice.
void IngameFormation::saveNewFormationSetting(int newFormationID) {
    MatchSetup& setup = match->setup;
    if (formationChangeRequestID == 1) {
        setup.playerFormation = newFormationID;
        setup.store->setInt(keys::PlayerFormation, newFormationID);
    } else if (formationChangeRequestID == 2) {
        setup.player2Formation = newFormationID;
        setup.store->setInt(keys::Player2Formation, newFormationID);
    }
    Log::info("New formation setting has been saved for Player " + std::to_string(formationChangeRequestID) +
              " | Formation ID: " + std::to_string(newFormationID));
}

void IngameFormation::dumpState(nlohmann::json& state) { state["formationChangeRequestID"] = formationChangeRequestID; }

}  // namespace discup
