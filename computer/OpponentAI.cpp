/*
 * Plays side 2 of a match, from dressing its discs to flicking them. awake() gathers the scene's
 * objects and the team list that start() slides into place; from then on update() waits for the
 * match to permit a flick. shoot() hands computerFlick the facts collected by computerSide(). The
 * choice of shooter, the aim point and the impulse are static and work from their arguments alone,
 * so they also serve positions that belong to no live disc.
 */
#include "computer/OpponentAI.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "computer/ComputerFlick.h"
#include "computer/OpponentUnitController.h"
#include "platform/core/Assert.h"
#include "platform/core/Geometry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderers.h"
#include "state/Match.h"
#include "state/MatchEvents.h"
#include "state/PitchRules.h"
#include "state/StoredKeys.h"
#include "teams/DiscFace.h"
#include "teams/PlayerAI.h"
#include "teams/TeamsManager.h"

namespace discup {

void OpponentAI::awake() {
    DISCUP_ASSERT(match, "the computer's side is given the scene's match");
    Scene& s = scene();
    gameController = s.findWithTag(tags::GameController);
    target = s.findWithTag(tags::Ball);
    PlayerBasketCenter = s.findWithTag(tags::PlayerBasketCenter);
    DISCUP_ASSERT(gameController && target, "a match scene has the match manager (GameController) and a ball");
    opponentFormation = PlayerAI::validFormation(keys::OpponentFormation, match->setup.opponentFormation);
    myTeam = s.findAllWithTag(tags::Opponent);

    // A set-up without a flag means team 1; an id outside the picture list is logged and replaced
    // by 1 as well, so the match still starts.
    int flag = match->setup.opponentFlag.value_or(1);
    if (flag < 0 || flag >= static_cast<int>(availableFlags.size())) {
        Log::error("Stored OpponentFlag " + std::to_string(flag) + " is not a team; showing team 1");
        flag = 1;
    }
    int n = 1;
    for (GameObject* disc : myTeam) {
        disc->setName("Opponent-Player-" + std::to_string(n));
        if (auto* unit = disc->getComponent<OpponentUnitController>()) unit->unitIndex = n;
        // The upper bound is tested again because the fallback id 1 is itself out of range when
        // fewer than two pictures are listed; the disc then keeps its texture.
        if (MeshRenderer* face = discFace(*disc); face && flag < static_cast<int>(availableFlags.size()))
            face->material.mainTexture = availableFlags[static_cast<std::size_t>(flag)];
        ++n;
    }
}

void OpponentAI::start() {
    if (match->isPenaltyKick)
        startRoutine(goToPosition(myTeam, match->AIDestination, 1.0f));
    else
        startRoutine(changeFormation(opponentFormation, 1.0f));
}

void OpponentAI::update() {
    if (match->mayFlick(Side::Two)) {
        // The permission is used up before the routine starts: the flick waits over many frames
        // while update() keeps running, and a permission still standing would start a second one.
        match->flickTaken(Side::Two);
        startRoutine(shoot());
    }
}

GameObject* OpponentAI::closestBehindBall(const std::vector<GameObject*>& team, const glm::vec3& ball, float& distance,
                                          float attack) {
    std::vector<glm::vec3> discs;
    for (GameObject* disc : team) discs.push_back(disc->transform().position());
    const int best = closestBehindBall(discs, ball, distance, attack);
    return best < 0 ? nullptr : team[static_cast<std::size_t>(best)];
}

int OpponentAI::closestBehindBall(const std::vector<glm::vec3>& discs, const glm::vec3& ball, float& distance,
                                  float attack) {
    int best = -1;
    // Also the search limit: a disc farther away than 1000 is passed over, and `distance` reads
    // 1000 when no disc qualifies.
    float bestDistance = 1000.0f;
    for (std::size_t i = 0; i < discs.size(); ++i) {
        const glm::vec3& at = discs[i];
        // With the ball at x 2 and attack -1, a disc at x 3.5 is skipped and one at x 3.6 is
        // considered.
        if (attack < 0.0f ? !(at.x > ball.x + 1.5f) : !(at.x < ball.x - 1.5f)) continue;
        const float d = glm::distance(at, ball);
        if (d <= bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    distance = bestDistance;
    return best;
}

// A value on a limit belongs to the lower step: for s = 2 the offsets are 0.8, 1, 1.25 and 1.6.
float OpponentAI::aimOffset(float absYDiff, float s) {
    if (absYDiff <= 1.0f) return s / 2.5f;
    if (absYDiff <= 2.0f) return s * 0.5f;
    if (absYDiff <= 3.0f) return s / 1.6f;
    return s / 1.25f;
}

glm::vec3 OpponentAI::aimPoint(const glm::vec3& shooter, const glm::vec3& ball, const glm::vec3& goal, float s,
                               bool log) {
    const float angle = angleBetween(goal - shooter, ball - shooter);
    if (log) Log::info("straightAngleDifferential: " + formatNumber(angle));
    const float yDiff = shooter.y - ball.y;
    if (log) Log::info("Y differential for shooter is: " + formatNumber(yDiff));
    // A shooter nearly in line with ball and goal, or level with the ball, aims at the ball
    // itself. Otherwise the aim moves past the ball, away from the shooter's side: shooter y 3,
    // ball y 1 and s = 1 give an offset of 0.5 and an aim at y 0.5.
    if (angle <= 10.0f || std::abs(yDiff) <= 0.5f) return ball;
    const float o = aimOffset(std::abs(yDiff), s);
    return yDiff > 0.0f ? glm::vec3(ball.x, ball.y - o, ball.z) : glm::vec3(ball.x, ball.y + o, ball.z);
}

glm::vec3 OpponentAI::flickImpulse(const glm::vec3& direction, float shootPower, float power) {
    return FlickRules::capped(unitOrZero(direction) * shootPower * FlickRules::powerFactor(power),
                              FlickRules::computerCut);
}

ComputerSide OpponentAI::computerSide() {
    ComputerSide side = computerSideOf(scene(), *match, Side::Two, match->setup.computer[1].value_or(CpuLevel::Normal));
    side.shootPower = shootPower;
    // These two point into this component, so the side must not be used after the component is
    // gone.
    side.bestShooter = &bestShooter;
    side.directionToTarget = &directionToTarget;
    return side;
}

Routine OpponentAI::shoot() { return computerFlick(*this, computerSide()); }

Routine OpponentAI::changeFormation(int _formationIndex, float _speed) {
    return PlayerAI::changeFormation(myTeam, _formationIndex, _speed, -1);
}

Routine OpponentAI::goToPosition(std::vector<GameObject*> unit, glm::vec3 pos, float _speed) {
    return PlayerAI::goToPosition(std::move(unit), pos, _speed);
}

void OpponentAI::dumpState(nlohmann::json& state) {
    state["opponentCanShoot"] = MatchRecord::shown().computerMayFlick;
    nlohmann::json names = nlohmann::json::array();
    Scene* scene = SceneManager::activeScene();
    // Being static, this has to look the component up; without a scene, object or component,
    // "myTeam" stays an empty array.
    GameObject* object = scene ? scene->findWithTag(tags::OpponentAI) : nullptr;
    if (const OpponentAI* computer = object ? object->getComponent<OpponentAI>() : nullptr)
        for (GameObject* disc : computer->myTeam) names.push_back(disc->name());
    state["myTeam"] = names;
}

}  // namespace discup
