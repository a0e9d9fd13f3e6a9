/*
 * Picks one material from availableFields by the stored id or by chance, and puts it on this
 * object's renderer.
 */
#include "pitch/SoccerFieldBgController.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "state/Match.h"

namespace discup {

void SoccerFieldBgController::awake() { DISCUP_ASSERT(match, "the pitch is given the scene's match"); }

void SoccerFieldBgController::start() {
    auto* pitch = gameObject().getComponent<MeshRenderer>();
    const int count = static_cast<int>(availableFields.size());
    if (!pitch || count == 0) return;
    selectedFieldId = match->setup.gameField;
    // With four pitches the ids 0 to 3 are valid; a stored 4 or -1 falls back to 0.
    if (selectedFieldId < 0 || selectedFieldId >= count) {
        Log::error("Stored GameField " + std::to_string(selectedFieldId) + " is not a pitch; using pitch 0");
        selectedFieldId = 0;
    }
    // Drawn in every match, but applied over the stored choice just in a tournament.
    randomFieldId = Random::range(0, count);
    pitch->material = availableFields[static_cast<std::size_t>(selectedFieldId)];
    if (match->setup.isTournament()) pitch->material = availableFields[static_cast<std::size_t>(randomFieldId)];
}

}  // namespace discup
