/*
 * Picks a material from availableFields by the stored id, then lets a tournament value of 1 or 2
 * replace it with a random pick.
 */
#include "pitch/SoccerFieldBgController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"

namespace discup {

void SoccerFieldBgController::start() {
    auto* pitch = gameObject().getComponent<MeshRenderer>();
    const int count = static_cast<int>(availableFields.size());
    if (!pitch || count == 0) return;
    selectedFieldId = Prefs::getInt(keys::GameField);
    // With 4 fields, a stored 4 or -1 falls back to 0, which keeps the index below in range.
    if (selectedFieldId < 0 || selectedFieldId >= count) {
        Log::error("Stored GameField " + std::to_string(selectedFieldId) + " is not a pitch; using pitch 0");
        selectedFieldId = 0;
    }
    // Drawn in each match, even when the stored pitch is kept.
    randomFieldId = Random::range(0, count);
    pitch->material = availableFields[static_cast<std::size_t>(selectedFieldId)];
    const int tournament = Prefs::getInt(keys::IsTournament);
    if (tournament == 1 || tournament == 2) pitch->material = availableFields[static_cast<std::size_t>(randomFieldId)];
}

}  // namespace discup
