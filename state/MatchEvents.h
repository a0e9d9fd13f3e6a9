#pragma once
// What the pitch, the line-ups and the shoot-out tell the match: a shot, a goal, the end. The match
// manager on the "GameController" object answers them; the callers find it with
// getComponent<MatchEvents>() and so need nothing above this folder.
#include "platform/core/Routine.h"
#include "state/Side.h"

namespace discup {

class MatchEvents {
public:
    virtual ~MatchEvents() = default;
    // Watches a shot by `side`, then passes the move. The routine runs on the caller's component.
    virtual Routine managePostShoot(Side side) = 0;
    // Plays out a goal scored by `side`; runs on the caller's component.
    virtual Routine managePostGoal(Side side) = 0;
    // The end of the match and its end screen; once per scene, a second call does nothing.
    virtual void manageGameFinishState() = 0;
};

}  // namespace discup
