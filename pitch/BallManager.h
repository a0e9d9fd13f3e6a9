#pragma once
// The ball's own rules on top of the physics: rolling and stopping damping, the pitch plane, pushes
// back from the borders outside the goal mouths, a decaying visual spin when a disc strikes it, the
// post sound, shots that reach the goal area, and goals.
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "state/PitchRules.h"

namespace discup {

struct Match;

class AudioSource;
class Rigidbody;

class BallManager : public Component {
public:
    Match* match = nullptr;                // the scene's match; set by the scene
    GameObject* gameController = nullptr;  // "GameController", carries GlobalGameManager
    AudioClip ballHitPost;                 // set by the scene
    bool canCheck = true;                  // shot-to-goal counting is armed
    float threshold = 8.0f;                // world units from a goal trigger that count as the goal area
    GameObject* playerGate = nullptr;      // "playerGoalTrigger": side 1's goal
    GameObject* opponentGate = nullptr;    // "opponentGoalTrigger": side 2's goal
    float distanceToPlayerGate = 0.0f;
    float distanceToOpponentGate = 0.0f;
    float ballSpeed = 0.0f;  // world units per second, this frame
    bool frFlag = false;     // a spin is running
    int rotationSpeed = 15;  // starting spin, degrees per frame
    int lastTouchSide = 0;   // side (1 or 2) of the last disc that touched the ball; 0 before any

    void awake() override;
    void update() override;
    // Holds the plane and pushes back from the borders, after every per-frame step.
    void lateUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(GameObject& other) override;

    // Drag 2 below a speed of 0.5, else 0.9.
    void manageBallFriction();
    void checkForShootToGoal();
    void moveTheBallAwayFromBorders();
    Routine reactiveCheck();
    Routine fakeRotation();

private:
    Rigidbody* body_ = nullptr;
    AudioSource* audio_ = nullptr;
};

}  // namespace discup
