/*
 * Flicks for side 1 when the set-up gives it a computer level, and ends the demo match on input or
 * at full time.
 */
#include "computer/SideOneComputer.h"

#include "computer/ComputerFlick.h"
#include "platform/core/Assert.h"
#include "platform/core/Scene.h"
#include "state/Match.h"
#include "teams/DemoMatch.h"

namespace discup {

namespace {
constexpr float kDemoEndPause = 3.0f;  // seconds the demo's final score stays up
}  // namespace

void SideOneComputer::awake() { DISCUP_ASSERT(match, "side 1's computer is given the scene's match"); }

void SideOneComputer::update() {
    if (match->setup.demo && !leaving_) {
        const bool tapped = DemoMatch::anyInput();
        if (tapped || match->gameIsFinished) {
            // Set before the routine starts, so that later frames of the pause do not start
            // another one. A tap leaves at once, even in the frame the match ends.
            leaving_ = true;
            startRoutine(leaveDemo(tapped ? 0.0f : kDemoEndPause));
        }
    }
    if (!match->setup.computer[0] || (match->gameMode != 0 && match->gameMode != 1) || !match->mayFlick(Side::One))
        return;
    match->flickTaken(Side::One);
    startRoutine(shoot());
}

Routine SideOneComputer::shoot() {
    // The level is dereferenced unchecked: update() calls this only after finding one, and any
    // other caller must do the same.
    ComputerSide side = computerSideOf(scene(), *match, Side::One, *match->setup.computer[0]);
    side.bestShooter = &bestShooter;
    side.directionToTarget = &directionToTarget;
    return computerFlick(*this, side);
}

Routine SideOneComputer::leaveDemo(float delay) {
    if (delay > 0.0f) co_await waitSeconds(delay);
    DemoMatch::end();
}

}  // namespace discup
