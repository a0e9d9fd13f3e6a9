/*
 * Plays the computer's side of a match: it dresses and lines up its discs, then answers a granted
 * turn with one flick. awake has to run before start, since it fills myTeam and the formation from
 * which start makes the opening move. After that, update watches opponentsTurn and the static
 * opponentCanShoot and starts shoot. That routine picks a disc, an aim point and an impulse,
 * counts the flick in the match state and hands over to MatchEvents. The sliding moves themselves
 * are PlayerAI's routines.
 */
#include "teams/OpponentAI.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Geometry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderers.h"
#include "platform/store/Prefs.h"
#include "state/MatchEvents.h"
#include "state/MatchState.h"
#include "state/StoredKeys.h"
#include "teams/DiscFace.h"
#include "teams/OpponentUnitController.h"
#include "teams/PlayerAI.h"
#include "teams/TeamsManager.h"

namespace discup {

bool OpponentAI::opponentCanShoot = true;
std::vector<GameObject*> OpponentAI::myTeam;

namespace {

using GGM = MatchState;



}  // namespace

void OpponentAI::awake() {
    Scene& s = scene();
    gameController = s.findWithTag(tags::GameController);
    target = s.findWithTag(tags::Ball);
    PlayerBasketCenter = s.findWithTag(tags::PlayerBasketCenter);
    // A static outlives the scene, so a permission used up in an earlier match has to be renewed
    // here.
    opponentCanShoot = true;
    opponentFormation = PlayerAI::storedFormation(keys::OpponentFormation);  // 0 when absent
    myTeam = s.findAllWithTag(tags::Opponent);

    int flag = Prefs::hasKey(keys::OpponentFlag) ? Prefs::getInt(keys::OpponentFlag) : 1;
    // Team 1 stands in for an id without a picture. It is not checked against the list itself, so
    // the loop below tests the upper bound again: with a single picture, flag 1 leaves the
    // textures as they are.
    if (flag < 0 || flag >= static_cast<int>(availableFlags.size())) {
        Log::error("Stored OpponentFlag " + std::to_string(flag) + " is not a team; showing team 1");
        flag = 1;
    }
    int n = 1;
    // Names and unitIndex count from 1, but changeFormation uses the list index as the formation's
    // unit: Opponent-Player-1 takes unit 0.
    for (GameObject* disc : myTeam) {
        disc->setName("Opponent-Player-" + std::to_string(n));
        if (auto* unit = disc->getComponent<OpponentUnitController>()) unit->unitIndex = n;
        if (MeshRenderer* face = discFace(*disc); face && flag < static_cast<int>(availableFlags.size()))
            face->material.mainTexture = availableFlags[static_cast<std::size_t>(flag)];
        ++n;
    }
}

// In a penalty kick only the first disc moves; otherwise the whole team does. Either move takes
// one second.
void OpponentAI::start() {
    if (GGM::isPenaltyKick)
        startRoutine(goToPosition(myTeam, GGM::AIDestination, 1.0f));
    else
        startRoutine(changeFormation(opponentFormation, 1.0f));
}

void OpponentAI::update() {
    if (GGM::opponentsTurn && opponentCanShoot) {
        // Cleared before the routine starts: shoot waits at least a second, and update would start
        // another one in every frame of that wait.
        opponentCanShoot = false;
        startRoutine(shoot());
    }
}

// Behind means more than 1.5 further towards +x: with the ball at x = 2, a disc at 3.5 is skipped
// and one at 3.6 counts. Of two equally near discs the later in the list wins. With none behind,
// the result is null and distance is 1000.
GameObject* OpponentAI::closestBehindBall(const std::vector<GameObject*>& team, const glm::vec3& ball,
                                          float& distance) {
    GameObject* best = nullptr;
    float bestDistance = 1000.0f;
    for (GameObject* disc : team) {
        const glm::vec3 at = disc->transform().position();
        if (!(at.x > ball.x + 1.5f)) continue;
        const float d = glm::distance(at, ball);
        if (d <= bestDistance) {
            bestDistance = d;
            best = disc;
        }
    }
    distance = bestDistance;
    return best;
}

// Rises in steps of 0.4, 0.5, 0.625 and 0.8 times s. A bound belongs to the lower step, so a
// difference of exactly 2 gives 0.5 times s.
float OpponentAI::aimOffset(float absYDiff, float s) {
    if (absYDiff <= 1.0f) return s / 2.5f;
    if (absYDiff <= 2.0f) return s * 0.5f;
    if (absYDiff <= 3.0f) return s / 1.6f;
    return s / 1.25f;
}

// Aims at the ball's centre when ball and goal lie nearly in line or the heights nearly match;
// otherwise past the centre, on the side away from the shooter. With shooter y 3, ball y 0.5 and s
// = 2, the difference 2.5 gives an offset of 1.25 and an aim at y = -0.75.
glm::vec3 OpponentAI::aimPoint(const glm::vec3& shooter, const glm::vec3& ball, const glm::vec3& goal, float s) {
    const float angle = angleBetween(goal - shooter, ball - shooter);
    Log::info("straightAngleDifferential: " + formatNumber(angle));
    const float yDiff = shooter.y - ball.y;
    Log::info("Y differential for shooter is: " + formatNumber(yDiff));
    if (angle <= 10.0f || std::abs(yDiff) <= 0.5f) return ball;
    const float o = aimOffset(std::abs(yDiff), s);
    return yDiff > 0.0f ? glm::vec3(ball.x, ball.y - o, ball.z) : glm::vec3(ball.x, ball.y + o, ball.z);
}

// With shootPower 35 and power 7 the factor is 1.2 and the length 42, which the limit turns into
// 34.44. A length just below 40 stays as it is.
glm::vec3 OpponentAI::flickImpulse(const glm::vec3& direction, float shootPower, float power) {
    glm::vec3 f = unitOrZero(direction) * shootPower * (1.0f + power / 35.0f);
    if (glm::length(f) >= 40.0f) f *= 0.82f;
    return f;
}

Routine OpponentAI::shoot() {
    co_await waitSeconds(1.0f);
    if (GGM::isPenaltyKick) co_await waitSeconds(Random::range(2.5f, 5.0f));
    // The whistle may have gone, or a rolling ball gone in, while the computer waited: a flick now
    // would change a decided score or be lost in the goal sequence. The next round gives a new turn.
    if (GGM::gameIsFinished || GGM::goalHappened) co_return;
    if (myTeam.empty() || !target) {
        Log::error("The computer has no disc or no ball to play");
        co_return;
    }

    // Read only after the waits, so the aim fits where the ball is now.
    const glm::vec3 ball = target->transform().position();
    bestShooter = nullptr;
    float distance = 1000.0f;
    bestShooter = closestBehindBall(myTeam, ball, distance);
    const bool near = bestShooter && distance >= 0.0f && distance <= 5.0f;
    // With no disc behind the ball, a random one flicks, so the turn is still played.
    if (!bestShooter) bestShooter = myTeam[static_cast<std::size_t>(Random::range(0, static_cast<int>(myTeam.size())))];
    Log::info("distanceCoef: " + formatNumber(near ? Random::range(1.0f, 2.5f) : Random::range(2.0f, 4.0f)));

    const glm::vec3 shooter = bestShooter->transform().position();
    const float s = bestShooter->transform().localScale().z;
    // Without a goal marker the ball stands in for it; the angle in aimPoint is then zero and the
    // flick goes straight at the ball.
    const glm::vec3 goal = PlayerBasketCenter ? PlayerBasketCenter->transform().position() : ball;
    directionToTarget = aimPoint(shooter, ball, goal, s) - shooter;

    glm::vec3 force;
    if (!GGM::isPenaltyKick) {
        const float power = TeamsManager::getTeamSettings(Prefs::getInt(keys::Player2Flag)).power;
        force = flickImpulse(directionToTarget, shootPower, power);
    } else {
        // A penalty misses the ball's centre on purpose, by s / k to a random side: with s = 2 and
        // k = 2.5 that is 0.8 up or down. Team power and the limit in flickImpulse play no part
        // here.
        const float sigma = Random::value() > 0.5f ? 1.0f : -1.0f;
        const float k = Random::range(1.55f, 4.75f);
        directionToTarget = glm::vec3(ball.x, ball.y - sigma * s / k, ball.z) - shooter;
        force = unitOrZero(directionToTarget) * shootPower * 0.95f;
    }
    if (auto* body = bestShooter->getComponent<Rigidbody>()) body->addForce(force, ForceMode::Impulse);
    const float magnitude = glm::length(force);
    Log::info(bestShooter->name() + " shot the ball with a power of " + formatNumber(magnitude));
    // An impulse above 24 counts as a shot; exactly 24 is still a pass.
    ++(magnitude > 24.0f ? GGM::opponentShoots : GGM::opponentPasses);

    if (auto* manager = gameController ? gameController->getComponent<MatchEvents>() : nullptr)
        startRoutine(manager->managePostShoot(tags::Opponent));
}

// The -1 mirrors the formation table onto the +x half.
Routine OpponentAI::changeFormation(int _formationIndex, float _speed) {
    return PlayerAI::changeFormation(myTeam, _formationIndex, _speed, -1);
}

Routine OpponentAI::goToPosition(std::vector<GameObject*> unit, glm::vec3 pos, float _speed) {
    return PlayerAI::goToPosition(std::move(unit), pos, _speed);
}

void OpponentAI::dumpState(nlohmann::json& state) {
    state["opponentCanShoot"] = opponentCanShoot;
    nlohmann::json names = nlohmann::json::array();
    for (GameObject* disc : myTeam) names.push_back(disc->name());
    state["myTeam"] = names;
}

}  // namespace discup
