#pragma once
// The computer's side. What exists yet: the shot permission the match manager hands out, the disc
// list and the two moves the manager starts after goals and penalty kicks. The line-up, the choice
// of shooter and the flick come with the computer opponent.
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"

namespace discup {

class OpponentAI : public Component {
public:
    static bool opponentCanShoot;            // the computer may start its shot routine
    static std::vector<GameObject*> myTeam;  // the computer's discs, in scene order

    // First frame: collects the active "Opponent" discs into myTeam.
    void start() override;
    // myTeam points into this scene: it is emptied when the scene goes.
    void onDestroy() override { myTeam.clear(); }
    // Slides myTeam into formation `_formationIndex` on the +x half in 1 / `_speed` seconds.
    Routine changeFormation(int _formationIndex, float _speed);
    // Slides the first disc of `unit` to `pos` (its z kept) in 1 / `_speed` seconds.
    static Routine goToPosition(std::vector<GameObject*> unit, glm::vec3 pos, float _speed);
};

}  // namespace discup
