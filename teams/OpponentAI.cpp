#include "teams/OpponentAI.h"

#include "match/StoredKeys.h"
#include "platform/core/Scene.h"
#include "teams/PlayerAI.h"

namespace discup {

bool OpponentAI::opponentCanShoot = true;
std::vector<GameObject*> OpponentAI::myTeam;

void OpponentAI::start() { myTeam = scene().findAllWithTag(tags::Opponent); }

Routine OpponentAI::changeFormation(int _formationIndex, float _speed) {
    return PlayerAI::changeFormation(myTeam, _formationIndex, _speed, -1);
}

Routine OpponentAI::goToPosition(std::vector<GameObject*> unit, glm::vec3 pos, float _speed) {
    return PlayerAI::goToPosition(std::move(unit), pos, _speed);
}

}  // namespace discup
