/*
 * Turns pointer events on a human disc into a flick. update feeds each press, move and release
 * through pullTo, which moves the helperBegin marker and lets dragStep measure from it;
 * releaseStep then spends the stored distance, direction and power. flickWithPull fills the same
 * fields without a pointer and joins at releaseStep. A flick ends either in forward or in an
 * impulse, a shot or pass count and a call to the match manager.
 */
#include "pitch/playerController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

#include "pitch/mouseFollow.h"
#include "platform/core/Assert.h"
#include "platform/core/Geometry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "state/Match.h"
#include "state/MatchEvents.h"
#include "state/PitchRules.h"
#include "state/StoredKeys.h"

namespace discup {

namespace {

void setRenderer(GameObject* object, bool on) {
    if (!object) return;
    if (auto* r = object->getComponent<MeshRenderer>()) r->setEnabled(on);
}

}  // namespace

void playerController::useAimObjects(const AimObjects& aim) {
    helperBegin = aim.helperBegin;
    helperEnd = aim.helperEnd;
    arrowPlane = aim.arrowPlane;
    shootCircle = aim.shootCircle;
    aimPivot = aim.aimPivot;
    aimArrow = aim.aimArrow;
    aimArrowBody = aim.aimArrowBody;
}

void playerController::awake() {
    DISCUP_ASSERT(match, "a human disc is given the scene's match");
    DISCUP_ASSERT(gameController, "a human disc is given the match manager's object (GameController)");
    DISCUP_ASSERT(helperBegin && helperEnd && arrowPlane && shootCircle && aimPivot && aimArrow && aimArrowBody,
                  "a human disc is given the aim objects (mouseHelperBegin, mouseHelperEnd, helperArrow, "
                  "shootCircle, aimPivot, aimArrow, aimArrowBody)");
    currentDistance = 0.0f;
    pwr = 0.1f;
    shootDirectionVector = glm::vec3(0.0f);
    showAimVisuals(false);
    if (selectionCircle) ringRenderer_ = selectionCircle->getComponent<MeshRenderer>();
}

void playerController::start() {
    const bool side1 = gameObject().compareTag(tags::Player);
    team_ = TeamsManager::getTeamSettings(match->setup.ratedTeam(side1 ? Side::One : Side::Two));
}

std::optional<Side> playerController::side() const {
    const std::uint64_t now = scene().structureVersion();
    // The tags are compared again just when the scene's structure version has moved, so a tag
    // change shows here only if it moves that version.
    if (now != sideAt_) {
        side_ = gameObject().compareTag(tags::Player)    ? std::optional(Side::One)
                : gameObject().compareTag(tags::Player2) ? std::optional(Side::Two)
                                                         : std::nullopt;
        sideAt_ = now;
    }
    return side_;
}

bool playerController::belongsToSideInTurn() const {
    return (match->playersTurn && side() == Side::One) || (match->opponentsTurn && side() == Side::Two);
}

void playerController::showAimVisuals(bool on) {
    setRenderer(arrowPlane, on);
    setRenderer(shootCircle, on);
    setRenderer(aimArrowBody, on);
}

bool playerController::pointerOnThisDisc(glm::vec2 pointer) const {
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Ray ray = cam->screenPointToRay({pointer.x, pointer.y, 0.0f});
    // Every disc checks each press: a ray that misses this disc's own colliders cannot have it
    // nearest, and the whole scene is cast only for the disc under the pointer.
    const auto& own = gameObject().components();
    if (std::none_of(own.begin(), own.end(), [&](const std::unique_ptr<Component>& c) {
            const auto* collider = dynamic_cast<const Collider*>(c.get());
            return collider && collider->intersect(ray).has_value();
        }))
        return false;
    // A goal's trigger is no body under the pointer: a disc inside the goal area is found. Other
    // triggers (a panel's shade, a button) stay in front of the discs.
    for (const RaycastHit& hit : scene().physics().raycastAll(ray)) {
        const bool goal = hit.object && (hit.object->compareTag(tags::PlayerGoalTrigger) ||
                                         hit.object->compareTag(tags::OpponentGoalTrigger));
        // The first hit that is not a goal trigger decides, even when this disc lies further along
        // the ray.
        if (!goal) return hit.object == &gameObject();
    }
    return false;
}

void playerController::pullTo(glm::vec2 pointer) {
    // The marker must move first, because dragStep reads the pull from helperBegin's position.
    if (auto* follow = helperBegin ? helperBegin->getComponent<mouseFollow>() : nullptr) follow->followPoint(pointer);
    dragStep();
}

void playerController::update() {
    if (ringRenderer_) {
        const bool shown = belongsToSideInTurn() && !match->goalHappened;
        // The renderer is touched when the wanted state changes, and once more after a structure
        // change even if it does not.
        if (shown != ringShown_ || ringAt_ != scene().structureVersion()) {
            ringRenderer_->setEnabled(shown);
            ringShown_ = shown;
            ringAt_ = scene().structureVersion();
        }
    }

    // Every press, move and release of this frame in turn, each at its own position: a quick
    // flick whose press, pull and release fall into one or two frames keeps its full length.
    std::optional<glm::vec2> pulledTo;  // where this frame's events last pulled
    for (const PointerEvent& e : Input::pointerEvents()) {
        if (e.phase == PointerPhase::Down && pointerOnThisDisc(e.position)) {
            pulling_ = true;
            // A press measures afresh: a release without a pull never reuses the last flick's numbers.
            currentDistance = 0.0f;
            pullTo(e.position);
            pulledTo = e.position;
        } else if (pulling_ && e.phase == PointerPhase::Move) {
            pullTo(e.position);
            pulledTo = e.position;
        } else if (pulling_ && e.phase == PointerPhase::Up) {
            // The release point is measured before releaseStep, which flicks with whatever
            // dragStep stored last.
            pullTo(e.position);
            pulling_ = false;
            releaseStep();
        }
    }
    // A held pointer is measured every frame: the disc may still be sliding under it. Where an
    // event of this frame has just pulled to the same point, measuring again would repeat it.
    if (pulling_ && Input::getMouseButton(0)) {
        const glm::vec3 pointer = Input::mousePosition();
        if (pulledTo != glm::vec2(pointer.x, pointer.y)) pullTo({pointer.x, pointer.y});
    }
}

void playerController::dragStep() {
    // side() can be dereferenced here because belongsToSideInTurn is true only when it holds a
    // value. When the drag is refused, the distance stays at the zero set by the press, so letting
    // go does not flick.
    if (!belongsToSideInTurn() || !match->mayFlick(*side())) return;
    const glm::vec3 disc = transform().position();
    const glm::vec3 pointer = helperBegin->transform().position();
    const glm::vec3 toPointer = pointer - disc;
    currentDistance = glm::length(toPointer);
    // Only the power and the arrow's size use the capped length; currentDistance keeps the real
    // one for the aim point and the minimum-pull test.
    safeDistance = std::min(currentDistance, match->maxDistance);
    pwr = FlickRules::perUnitOfPull * std::abs(safeDistance);
    manageArrowTransform();
    const glm::vec3 unit = unitOrZero(toPointer);
    // The aim point mirrors the pointer through the disc: with the disc at (2, 0) and the pointer
    // at (5, 4), the distance is 5, the unit (0.6, 0.8) and the aim (-1, -4).
    glm::vec3 aim = disc - unit * currentDistance;
    aim.z = -0.5f;
    helperEnd->transform().setPosition(aim);
    shootDirectionVector = unit;
}

void playerController::manageArrowTransform() {
    // The same limit as in releaseStep, so a pull that shows no arrow also makes no flick.
    if (currentDistance < 0.75f) {
        showAimVisuals(false);
        return;
    }
    showAimVisuals(true);
    const glm::vec3 disc = transform().position();
    arrowPlane->transform().setPosition(disc + glm::vec3(0.0f, 0.0f, 0.03f));
    shootCircle->transform().setPosition(disc + glm::vec3(0.0f, 0.0f, 0.05f));

    const glm::vec3 v = helperBegin->transform().position() - disc;
    const float af = angleBetween(v, transform().forward());
    const float ar = angleBetween(v, transform().right());
    // The angle to the right axis alone cannot tell its two sides apart, so the angle to forward
    // picks the sign: ar = 60 gives 60 when af is 120, and -60 when af is 60.
    const float rot = af > 90.0f ? ar : -ar;
    arrowPlane->transform().setEulerAngles({0.0f, 0.0f, rot});

    // Growth slows as the pull lengthens: a capped pull of 2 gives 1 + 6.6 × 1 = 7.6, and one of 6
    // gives 1 + 6.6 × 2 = 14.2.
    const float k = 1.0f + 3.0f * 2.2f * std::log2(1.0f + 0.5f * safeDistance);
    arrowPlane->transform().setLocalScale({k, k, 0.001f});

    aimArrow->transform().setPosition(aimPivot->transform().position());
    aimArrow->transform().setEulerAngles({0.0f, 0.0f, rot});
    // A better aim value makes a longer arrow: 5 gives -(2 + 1.5) = -3.5. The minus sign mirrors
    // the arrow on both axes.
    const float aimSize = -(team_.aim / 2.5f + 1.5f);
    aimArrow->transform().setLocalScale({aimSize, aimSize, -0.01f});
    shootCircle->transform().setLocalScale({k, k, 0.001f});
}

glm::vec3 playerController::capImpulse(const glm::vec3& impulse) {
    return FlickRules::capped(impulse, FlickRules::humanCut);
}

void playerController::releaseStep() {
    const bool side1 = gameObject().compareTag(tags::Player);
    const bool side2 = gameObject().compareTag(tags::Player2);
    // The turn may have passed to the other side during the pull; the aim is then dropped without
    // using up a move.
    if ((match->playersTurn && side2) || (match->opponentsTurn && side1)) {
        showAimVisuals(false);
        return;
    }
    Log::info("currentDistance: " + formatNumber(currentDistance));
    // A short pull cancels the flick, and the player keeps the move.
    if (currentDistance < 0.75f) {
        showAimVisuals(false);
        return;
    }
    const Side mine = side2 ? Side::Two : Side::One;
    if (!match->humanMayFlick) return;
    // Reported before either branch below, so a forwarded flick is registered as well.
    match->flickTaken(mine);
    showAimVisuals(false);
    if (forward) {
        // Passes the pull, pointing towards the pointer and cut to maxDistance, rather than a
        // force. The impulse, the counts and managePostShoot below are all skipped on this path.
        forward->forwardFlick(*this, shootDirectionVector * std::min(currentDistance, match->maxDistance));
        return;
    }

    // The stored direction points from the disc to the pointer, so the minus sign sends the disc
    // the opposite way.
    glm::vec3 force = -shootDirectionVector * pwr;
    if (belongsToSideInTurn()) force *= FlickRules::powerFactor(team_.power);
    // Capped after the team's factor, so a strong team cannot lift a flick past the limit.
    force = capImpulse(force);
    const float power = glm::length(force);
    Log::info("shoot power: " + formatNumber(power));
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->addForce(force, ForceMode::Impulse);

    // Judged on the final impulse, so the same pull can be a pass for a weak team and a shot for a
    // strong one.
    const bool shot = FlickRules::isShot(power);
    // In mode 1 side 2 has its own counters; side 1, and every flick in mode 0, goes to the
    // player's. Other modes count nothing.
    if (match->gameMode == 1 && side2)
        ++(shot ? match->opponentShoots : match->opponentPasses);
    else if (match->gameMode == 0 || match->gameMode == 1)
        ++(shot ? match->playerShoots : match->playerPasses);

    auto* manager = gameController->getComponent<MatchEvents>();
    if (!manager) return;
    // Mode 0 reports side 1 whichever disc was flicked, mode 1 reports the disc's own side, and
    // other modes start no follow-up here.
    if (match->gameMode == 0)
        startRoutine(manager->managePostShoot(Side::One));
    else if (match->gameMode == 1)
        startRoutine(manager->managePostShoot(mine));
}

void playerController::flickWithPull(const glm::vec3& pull) {
    // Stands in for dragStep: a pull of (3, 4, 0) gives distance 5 and direction (0.6, 0.8, 0). A
    // zero pull fails the minimum-pull test in releaseStep and does nothing.
    currentDistance = glm::length(pull);
    safeDistance = std::min(currentDistance, match->maxDistance);
    pwr = 12.0f * std::abs(safeDistance);
    shootDirectionVector = unitOrZero(pull);
    releaseStep();
}

}  // namespace discup
