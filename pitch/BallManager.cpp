/*
 * Steers the ball each frame on top of the physics step. update sets the drag from the current
 * speed, measures the distance to both goal triggers and counts shots; lateUpdate then fixes the
 * ball's depth and pushes it off the borders. Disc contacts record the last side to touch and
 * start a spin, and goal triggers hand over to MatchEvents. match->goalHappened stops both the
 * shot count and the spin.
 */
#include "pitch/BallManager.h"

#include <glm/geometric.hpp>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "state/Match.h"
#include "state/MatchEvents.h"
#include "state/StoredKeys.h"

namespace discup {

void BallManager::awake() {
    DISCUP_ASSERT(match, "the ball is given the scene's match");
    gameController = scene().findWithTag(tags::GameController);
    playerGate = scene().findWithTag(tags::PlayerGoalTrigger);
    opponentGate = scene().findWithTag(tags::OpponentGoalTrigger);
    canCheck = true;
    body_ = gameObject().getComponent<Rigidbody>();
    audio_ = gameObject().getComponent<AudioSource>();
}

void BallManager::update() {
    manageBallFriction();
    const glm::vec3 p = transform().position();
    if (playerGate) distanceToPlayerGate = glm::distance(p, playerGate->transform().position());
    if (opponentGate) distanceToOpponentGate = glm::distance(p, opponentGate->transform().position());
    // The distances must be refreshed first, because the check reads the stored values.
    if (canCheck && !match->goalHappened) checkForShootToGoal();
}

void BallManager::manageBallFriction() {
    if (!body_) return;
    ballSpeed = glm::length(body_->velocity());
    body_->setDrag(PitchRules::ballDrag(ballSpeed));
}

void BallManager::checkForShootToGoal() {
    bool counted = false;
    // A shot needs both nearness and the right turn: with the threshold at 8, a ball 7.5 from the
    // opponent's gate counts for side 1 during playersTurn, but not during opponentsTurn.
    if (distanceToOpponentGate <= threshold && match->playersTurn) {
        Log::info("[LEFT] Shoot to goal happened!");
        ++match->playerShootToGate;
        counted = true;
    } else if (distanceToPlayerGate <= threshold && match->opponentsTurn) {
        Log::info("[RIGHT] Shoot to goal happened!");
        ++match->opponentShootToGate;
        counted = true;
    }
    if (counted) {
        // Disarmed at once, since update runs the check every frame: at 60 frames a second, a ball
        // resting near the goal for five seconds would otherwise count 300 times.
        canCheck = false;
        startRoutine(reactiveCheck());
    }
}

Routine BallManager::reactiveCheck() {
    co_await waitSeconds(5.0f);
    canCheck = true;
}

void BallManager::lateUpdate() {
    const glm::vec3 p = transform().position();
    // Depth is reset before the push is worked out; x and y stay as the physics left them.
    transform().setPosition({p.x, p.y, -0.5f});
    moveTheBallAwayFromBorders();
}

void BallManager::moveTheBallAwayFromBorders() {
    if (!body_) return;
    const glm::vec3 p = transform().position();
    if (const glm::vec2 push = PitchRules::borderPush({p.x, p.y}); push != glm::vec2(0.0f))
        body_->addForce({push.x, push.y, 0.0f});
}

void BallManager::onCollisionEnter(const Collision& collision) {
    GameObject* other = collision.other;
    if (!other) return;
    if (other->compareTag(tags::GatePost)) {
        if (audio_) {
            audio_->clip = ballHitPost;
            if (!audio_->isPlaying()) audio_->play();
        }
    } else if (other->compareTag(tags::Player) || other->compareTag(tags::Player2) ||
               other->compareTag(tags::Opponent)) {
        // Both second-side tags, the human's and the computer's, map to 2.
        lastTouchSide = other->compareTag(tags::Player) ? 1 : 2;
        startRoutine(fakeRotation());
    }
}

Routine BallManager::fakeRotation() {
    // A strike during a spin neither restarts nor lengthens it. The flag is cleared on both later
    // exits; if one left it set, no spin would start again.
    if (frFlag) co_return;
    frFlag = true;
    float t = 0.0f;
    while (t < 1.0f) {
        if (match->goalHappened) {
            frFlag = false;
            co_return;
        }
        // t gains 0.4 per second, so a spin lasts about 2.5 seconds. With rotationSpeed 15, v
        // falls in a straight line: at t = 0.5 it is 7.5, and the ball turns by (2.5, 7.5, 2.5)
        // that frame.
        t += Time::deltaTime() * 0.4f;
        const float v = static_cast<float>(rotationSpeed) - t * static_cast<float>(rotationSpeed);
        transform().rotate({v / 3.0f, v, v / 3.0f});
        co_await nextFrame();
    }
    frFlag = false;
}

void BallManager::onTriggerEnter(GameObject& other) {
    auto* manager = gameController ? gameController->getComponent<MatchEvents>() : nullptr;
    if (!manager) return;
    // The tag names the goal's owner, so the goal is credited to the other side.
    if (other.compareTag(tags::OpponentGoalTrigger))
        startRoutine(manager->managePostGoal(Side::One));
    else if (other.compareTag(tags::PlayerGoalTrigger))
        startRoutine(manager->managePostGoal(Side::Two));
}

}  // namespace discup
