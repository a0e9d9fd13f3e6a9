#pragma once
// The penalty scoreboard beside the match manager in penalty scenes. Only the hook the match
// manager calls exists yet; the kick counter and the result lights come with the shoot-out.
#include <string>

#include "platform/core/Component.h"

namespace discup {

class PenaltyController : public Component {
public:
    // Records one kick by `who` ("Player", "Player_2", "Opponent"): 1 scored, 0 missed.
    Routine updateResultArray(std::string who, int result);
};

}  // namespace discup
