#pragma once
// One flick of a side played by the computer, at any level. Side 2 (OpponentAI) and side 1 when the
// computer plays it (SideOneComputer) run the same routine with their own side's facts; at the
// Normal level side 2's flick is exactly the classic computer's.
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "state/Match.h"

namespace discup {

class Component;
class GameObject;
class Scene;
class LookAheadPlanner;

struct ComputerSide {
    Match* match = nullptr;  // the scene's match
    Side side = Side::Two;
    CpuLevel level = CpuLevel::Normal;
    const std::vector<GameObject*>* team = nullptr;    // the side's discs
    const std::vector<GameObject*>* others = nullptr;  // the other side's discs (in penalties the first keeps goal)
    float othersPower = 0.0f;                          // the other side's team's power rating
    GameObject* ball = nullptr;
    std::optional<glm::vec3> goalCentre;  // centre of the goal attacked; the ball's spot when unknown
    GameObject* attackedGoal = nullptr;   // trigger the side scores in
    GameObject* defendedGoal = nullptr;   // trigger of the side's own goal
    GameObject* gameController = nullptr;
    float attack = -1.0f;  // x direction of the attack: side 2 -1, side 1 +1
    float shootPower = 40.0f;
    float power = 0.0f;                  // the power rating of the side's team, which scales the flick
    GameObject** bestShooter = nullptr;  // written: the disc of the flick
    glm::vec3* directionToTarget = nullptr;
};

// The facts of side 1 (attacking +x) or side 2 (attacking -x) of `match` in `scene`, at `level`;
// the caller points bestShooter and directionToTarget at its own fields.
ComputerSide computerSideOf(Scene& scene, Match& match, Side sideOf, CpuLevel level);

// The hard computer's planner for `side`'s coming flick; null when the side has no disc or ball.
std::unique_ptr<LookAheadPlanner> makePlanner(Scene& scene, const ComputerSide& side);

// Waits (or thinks) 1 s, in a penalty a further 2.5 to 5 s (after which the hard computer tries its
// kicks against where the keeper stands, a few frames more), picks and flicks a disc, counts it and
// starts the match manager's hand-over on `host`.
Routine computerFlick(Component& host, ComputerSide side);

// Easy's flick: `impulse` turned by `degrees` about z and cut to `strength` of itself.
glm::vec3 easyImpulse(const glm::vec3& impulse, float degrees, float strength);
// Easy's aim error in degrees for a shooter `distance` from the ball's centre, `reach` the sum of
// both radii, `u` a draw from 0 to 1: within most of the widest angle at which the disc still meets the ball.
float easyAimError(float distance, float reach, float u);

}  // namespace discup
