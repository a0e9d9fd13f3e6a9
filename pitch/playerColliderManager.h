#pragma once
// The contact sound of a human disc: the ball-hit clip when the disc touches the ball, on the
// disc's own sound source, not restarted while it still plays.
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"

namespace discup {

class playerColliderManager : public Component {
public:
    AudioClip unitsBallHit;  // set by the scene

    void awake() override;
    void onCollisionEnter(const Collision& collision) override;
    void PlaySfx(const AudioClip& clip);

private:
    AudioSource* audio_ = nullptr;
};

}  // namespace discup
