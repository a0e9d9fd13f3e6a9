#include "screens/ModeKeys.h"

#include "platform/store/Prefs.h"

namespace discup {

void ModeKeys::write() const {
    const std::pair<const char*, const std::optional<int>*> rows[] = {
        {"GameMode", &gameMode},         {"PlayMode", &playMode},   {"SoccerType", &soccerType},
        {"IsTournament", &isTournament}, {"TournamentType", &tournamentType},
        {"IsPenalty", &isPenalty},       {"PenaltyMode", &penaltyMode}, {"PenaltyModeLeague", &penaltyModeLeague},
    };
    for (const auto& [key, value] : rows)
        if (value->has_value()) Prefs::setInt(key, **value);
}

}  // namespace discup
