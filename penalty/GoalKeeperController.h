#pragma once
// The goalkeeper, on each side's one disc in a penalty scene. In odd kicks side 1 shoots and the
// side-2 disc keeps goal; in even kicks the side-1 disc does. The computer's keeper (and the second
// human side's) shuffles on its own between random spots across the goal, always crossing y = 0;
// side 1's keeper is dragged along the goal line and snaps back to its spot when let go. A hint
// arrow shows side 1 where to drag until its first drag. Outside penalty matches the component
// switches its per-frame work off after its first frame.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Ray.h"

namespace discup {

struct Match;

class Camera;

class GoalKeeperController : public Component {
public:
    Match* match = nullptr;     // the scene's match; set by the scene
    bool isGoalkeeper = false;  // this disc keeps goal in the kick now taken; recomputed every frame
    float moveSpeed = 1.2f;     // automatic move: the parameter grows by frame time × this (one move ≈ 0.83 s)
    bool canMove = false;       // may act: set after startDelay, cleared while an automatic move runs
    float startDelay = 3.0f;    // seconds of game time after the scene starts before any keeper acts
    bool showOnceFlag = false;  // side 1 has dragged its keeper at least once (the hint stays hidden)
    GameObject* penaltyHelperArrow = nullptr;  // "PenaltyHelperArrow"; may be absent
    Camera* cam = nullptr;                     // the camera of "MainCamera"
    RaycastHit hitInfo;                        // last press test
    Ray ray;
    glm::vec3 _Pos{0.0f};  // last drag target

    // Automatic moves reach y in [-autoReach, autoReach]; a dragged keeper is held in [dragMin, dragMax].
    static constexpr float autoReach = 4.0f;
    static constexpr float dragMin = -7.0f;
    static constexpr float dragMax = 6.0f;

    void awake() override;
    void start() override;
    void update() override;

    // isGoalkeeper from the match's penaltyRound and this disc's tag.
    void checkIsGoalKeeper();
    // One automatic move to the other side of y = 0, at most autoReach from it.
    Routine moveGoalkeeper();
    // Side 1's keeper: the hint arrow, and a press on this disc starts the drag.
    void manualGoalkeeper();
    // Follows the pointer along the goal line every frame while this disc keeps goal.
    Routine dragGK();
    // Puts the disc on the keeper's spot (13, -1, -0.5).
    void resetGkPosition();

private:
    Routine startUp();
    void showHint(bool on);
    bool side1() const;
    bool dragging_ = false;  // a dragGK routine runs: a further press starts no second one
};

}  // namespace discup
