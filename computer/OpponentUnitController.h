#pragma once
// One computer disc: its selection ring shows during the computer's turn (not during a goal
// sequence), and touching the ball plays its hit sound on the disc's own source.
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"

namespace discup {

struct Match;

class MeshRenderer;

class OpponentUnitController : public Component {
public:
    Match* match = nullptr;                 // the scene's match; set by the scene
    int unitIndex = 0;                      // 1-based number within the side; written by the line-up
    bool canShowSelectionCircle = true;     // the ring may show
    GameObject* selectionCircle = nullptr;  // ring under the disc; set by the scene
    AudioClip unitsBallHit;                 // set by the scene

    void awake() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    // Makes the clip current on the disc's source and starts it unless it already plays.
    void PlaySfx(const AudioClip& clip);

private:
    AudioSource* audio_ = nullptr;
    MeshRenderer* ring_ = nullptr;
};

}  // namespace discup
