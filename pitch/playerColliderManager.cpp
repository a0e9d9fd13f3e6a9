/*
 * Turns ball contacts into a sound on the disc's own AudioSource, which awake() looks up once.
 */
#include "pitch/playerColliderManager.h"

#include "platform/core/GameObject.h"
#include "state/StoredKeys.h"

namespace discup {

void playerColliderManager::awake() { audio_ = gameObject().getComponent<AudioSource>(); }

void playerColliderManager::onCollisionEnter(const Collision& collision) {
    if (!collision.other || collision.other->compareTag(tags::Opponent)) return;
    if (collision.other->compareTag(tags::Ball)) PlaySfx(unitsBallHit);
}

void playerColliderManager::PlaySfx(const AudioClip& clip) {
    if (!audio_) return;
    audio_->clip = clip;
    // The clip is assigned either way, but a second hit does not cut off a sound still running.
    if (!audio_->isPlaying()) audio_->play();
}

}  // namespace discup
