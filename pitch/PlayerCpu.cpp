/*
 * Polls each frame for two things: the end of a demo match, and side 1's chance to flick, which it
 * hands to computerTurn.
 */
#include "pitch/PlayerCpu.h"

#include "pitch/playerController.h"
#include "platform/core/Scene.h"
#include "state/MatchState.h"
#include "teams/ComputerTurn.h"
#include "teams/DemoMatch.h"

namespace discup {

namespace {
using GGM = MatchState;
constexpr float kDemoEndPause = 3.0f;  // seconds the demo's final score stays up
}  // namespace

void PlayerCpu::update() {
    if (CpuLevels::demo && !leaving_) {
        const bool tapped = DemoMatch::anyInput();
        if (tapped || GGM::gameIsFinished) {
            // Set before the routine starts, so later taps during the pause start no second exit.
            leaving_ = true;
            startRoutine(leaveDemo(tapped ? 0.0f : kDemoEndPause));
        }
    }
    if (!CpuLevels::side1 || (GGM::gameMode != 0 && GGM::gameMode != 1) || !GGM::playersTurn ||
        !playerController::canShoot)
        return;
    // Cleared before the routine starts, or the next frame would start another flick.
    playerController::canShoot = false;
    startRoutine(shoot());
}

Routine PlayerCpu::shoot() {
    // Dereferences the level unchecked, so side1 must be set, as update makes sure.
    ComputerSide side = computerSideOf(scene(), 1, *CpuLevels::side1);
    side.bestShooter = &bestShooter;
    side.directionToTarget = &directionToTarget;
    return computerTurn(*this, side);
}

Routine PlayerCpu::leaveDemo(float delay) {
    if (delay > 0.0f) co_await waitSeconds(delay);
    DemoMatch::end();
}

}  // namespace discup
