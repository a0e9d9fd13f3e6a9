#pragma once
// A constant table, whatever its name: the 52 teams' ratings, compiled in. A team id indexes this
// table and every list of flag pictures.

namespace discup {

// One team's ratings: whole numbers stored as floats.
struct TeamSettings {
    float power;         // 7..10: a flick's impulse is scaled by (1 + power / 35)
    float time;          // 6..10: seconds added to the base shot clock
    float aim;           // 6..10: size of the aim arrow
    float availability;  // 1 = free to choose
};

class TeamsManager {
public:
    static constexpr int teams = 52;

    // Ratings of team `_teamID`; any id outside 0..51 gives the default row (8, 7, 8, 1).
    static TeamSettings getTeamSettings(int _teamID);
    static bool isTeam(int _teamID) { return _teamID >= 0 && _teamID < teams; }
};

}  // namespace discup
