/*
 * Moves a goalkeeper along its line in a penalty shoot-out. Each frame it works out from the round
 * which side keeps goal; side 2's keeper then slides by itself, while side 1's follows the
 * player's pointer. Both movements are routines lasting many frames, and the canMove and dragging_
 * flags stop update() from starting a second copy. Both pin x to the match's keeper position and
 * steer only along y.
 */
#include "penalty/GoalKeeperController.h"

#include <algorithm>
#include <cmath>

#include "penalty/PenaltyController.h"
#include "platform/core/Assert.h"
#include "platform/core/Easing.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "state/Match.h"
#include "state/StoredKeys.h"

namespace discup {

void GoalKeeperController::awake() {
    DISCUP_ASSERT(match, "a keeper is given the scene's match");
    penaltyHelperArrow = scene().findWithTag(tags::PenaltyHelperArrow);
    showOnceFlag = false;
    GameObject* camera = scene().findWithTag(tags::MainCamera);
    cam = camera ? camera->getComponent<Camera>() : nullptr;
}

void GoalKeeperController::start() { startRoutine(startUp()); }

Routine GoalKeeperController::startUp() {
    if (!match->isPenaltyKick) setEnabled(false);
    showHint(false);
    co_await waitSeconds(startDelay);
    canMove = true;
}

bool GoalKeeperController::side1() const { return gameObject().compareTag(tags::Player); }

void GoalKeeperController::showHint(bool on) {
    if (penaltyHelperArrow && penaltyHelperArrow->activeSelf() != on) penaltyHelperArrow->setActive(on);
}

void GoalKeeperController::update() {
    // This runs ahead of the returns below, since dragGK() watches isGoalkeeper to know when to
    // stop.
    checkIsGoalKeeper();
    // The hint points at side 1's keeper: it has nothing to show while side 1 kicks.
    if (side1() && !isGoalkeeper) showHint(false);
    if (!isGoalkeeper || !canMove || match->goalHappened || match->gameIsFinished) return;
    if (gameObject().compareTag(tags::Opponent) || gameObject().compareTag(tags::Player2))
        startRoutine(moveGoalkeeper());
    else if (side1())
        manualGoalkeeper();
}

void GoalKeeperController::checkIsGoalKeeper() {
    // Side 2 keeps goal in odd rounds and side 1 in even ones: in round 1, 1 % 2 is 1, so side 1
    // kicks.
    if (match->penaltyRound % 2 == 1)
        isGoalkeeper = gameObject().compareTag(tags::Opponent) || gameObject().compareTag(tags::Player2);
    else
        isGoalkeeper = side1();
}

Routine GoalKeeperController::moveGoalkeeper() {
    canMove = false;
    const glm::vec3 c = transform().position();
    const float d = c.y < 0.0f ? 1.0f : -1.0f;
    // The target lies across y = 0 from the keeper: at y = -1.2, d is 1 and a random -0.8 becomes
    // 0.8. From exactly 0 it goes to the negative side.
    const float destination = std::abs(Random::range(-autoReach, autoReach)) * d;
    const float lineX = match->penaltyKickGKPosition.x;
    float t = 0.0f;
    do {
        // t reaches 1 after 1 / moveSpeed seconds, so a speed of 2 gives a slide of half a second.
        t += Time::deltaTime() * moveSpeed;
        transform().setPosition({lineX, c.y + (destination - c.y) * smoothStep(t), c.z});
        co_await nextFrame();
    } while (t < 1.0f);
    canMove = true;
}

void GoalKeeperController::manualGoalkeeper() {
    showHint(!showOnceFlag);

    glm::vec3 point;
    if (Input::touchCount() > 0 && Input::getTouch(0).primary && Input::getTouch(0).phase == TouchPhase::Moved)
        point = glm::vec3(Input::getTouch(0).position, 0.0f);
    else if (Input::getMouseButtonDown(0))
        point = Input::mousePosition();
    else
        return;
    if (!cam) return;

    ray = cam->screenPointToRay(point);
    const std::vector<RaycastHit> hits = scene().physics().raycastAll(ray);
    if (hits.empty()) return;
    hitInfo = hits.front();
    Log::info("objectHit: " + hitInfo.object->name());
    // Only the first hit counts, and its name has to match too, so that pressing another of side
    // 1's discs does not move this one.
    if (hitInfo.object->compareTag(tags::Player) && hitInfo.object->name() == gameObject().name() && !dragging_)
        startRoutine(dragGK());
}

Routine GoalKeeperController::dragGK() {
    // One drag at a time: a finger that keeps moving counts as a press every frame, and copies
    // would all do the same thing.
    dragging_ = true;
    while (isGoalkeeper && cam) {
        const glm::vec3 m = Input::mousePosition();
        // Farther up the screen is taken farther from the camera, following the pitch; the penalty
        // scene places its camera so that this lands on the goal line under the pointer.
        _Pos = cam->screenToWorldPoint({m.x, m.y, m.y / 37.0f + 19.0f});
        _Pos.z = -0.5f;
        Log::info("Drag Player pos: " + formatVector(_Pos));
        // Only the pointer's y is used: with limits of -2 and 2, say, a pointer at 3.1 holds the
        // keeper at 2.
        _Pos = {match->penaltyKickGKPosition.x, std::clamp(_Pos.y, dragMin, dragMax), -0.5f};
        transform().setPosition(_Pos);
        showOnceFlag = true;
        // Letting go overrides the position just set but does not end the loop, which runs until
        // side 1 stops keeping goal. Until then a press anywhere moves the keeper again.
        if (Input::touchCount() == 0 && !Input::getMouseButton(0)) resetGkPosition();
        co_await nextFrame();
    }
    dragging_ = false;
}

void GoalKeeperController::resetGkPosition() { transform().setPosition(match->penaltyKickGKPosition); }

}  // namespace discup
