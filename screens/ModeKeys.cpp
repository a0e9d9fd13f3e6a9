/*
 * Writes a chosen way to play into the stored preferences, one key for each field that is set.
 */
#include "screens/ModeKeys.h"

#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"

namespace discup {

void ModeKeys::write() const {
    const std::pair<const char*, const std::optional<int>*> rows[] = {
        {keys::GameMode, &gameMode},
        {keys::PlayMode, &playMode},
        {keys::SoccerType, &soccerType},
        {keys::IsTournament, &isTournament},
        {keys::TournamentType, &tournamentType},
        {keys::IsPenalty, &isPenalty},
        {keys::PenaltyMode, &penaltyMode},
        {keys::PenaltyModeLeague, &penaltyModeLeague},
    };
    // A skipped key keeps its earlier stored value, so a caller that needs a known value has to
    // set the field, even to 0.
    for (const auto& [key, value] : rows)
        if (value->has_value()) Prefs::setInt(key, **value);
}

}  // namespace discup
