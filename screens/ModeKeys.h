#pragma once
// The mode keys the menus write when a way to play is chosen; the configuration screen and the
// match read them. A field left empty is not written.
#include <optional>

namespace discup {

struct ModeKeys {
    std::optional<int> gameMode;           // "GameMode": 0 one player, 1 two players
    std::optional<int> playMode;           // "PlayMode": 0 a match, 4 a penalty shoot-out
    std::optional<int> soccerType;         // "SoccerType": 1 egypt, 2 Mexico, 3 WorldCupTow, 4 world
    std::optional<int> isTournament;       // "IsTournament": 0 none, 1 world cup, 2 league
    std::optional<int> tournamentType;     // "TournamentType": 0 egypt, 1 Mexico, 2 WorldCupTow
    std::optional<int> isPenalty;          // "IsPenalty"
    std::optional<int> penaltyMode;        // "PenaltyMode": 1 league, 0 world
    std::optional<int> penaltyModeLeague;  // "PenaltyModeLeague": 1..3 a league, 4 no penalty

    // Writes the set fields, in the order above.
    void write() const;
};

}  // namespace discup
