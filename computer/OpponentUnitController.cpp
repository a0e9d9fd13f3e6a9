/*
 * Shows one computer disc's ring from the match's state, checked each frame, and plays a sound
 * when the disc touches the ball.
 */
#include "computer/OpponentUnitController.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderers.h"
#include "state/Match.h"
#include "state/StoredKeys.h"

namespace discup {

void OpponentUnitController::awake() {
    DISCUP_ASSERT(match, "a computer disc is given the scene's match");
    canShowSelectionCircle = true;
    audio_ = gameObject().getComponent<AudioSource>();
    // Ring and audio source are both optional: update() and PlaySfx() do nothing without them.
    if (selectionCircle) ring_ = selectionCircle->getComponent<MeshRenderer>();
}

void OpponentUnitController::update() {
    // Set anew each frame, so a change made to the ring elsewhere lasts only until the next
    // update.
    if (ring_) ring_->setEnabled(match->opponentsTurn && canShowSelectionCircle && !match->goalHappened);
}

void OpponentUnitController::onCollisionEnter(const Collision& collision) {
    if (collision.other && collision.other->compareTag(tags::Ball)) PlaySfx(unitsBallHit);
}

void OpponentUnitController::PlaySfx(const AudioClip& clip) {
    if (!audio_) return;
    audio_->clip = clip;
    if (!audio_->isPlaying()) audio_->play();
}

}  // namespace discup
