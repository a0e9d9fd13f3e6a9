/*
 * Compares the side to move with the side last shown, and only on a change recolours the names,
 * moves the marker and restarts the countdown that keeps the words up.
 */
#include "ui/TurnCue.h"

#include "localization/GameMultiLang.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Renderers.h"
#include "state/Match.h"

namespace discup {

void TurnCue::awake() {
    DISCUP_ASSERT(match && cue && words && wordsShadow,
                  "a turn cue has its match, its words, their shadow and their object");
    // update() does nothing to the markers while the side stays at its initial 0, so they are
    // hidden here.
    setActive(cue, false);
    for (GameObject* m : markers) setActive(m, false);
}

int TurnCue::sideToMove(const Match& m) {
    if (m.isPenaltyKick || m.goalHappened || m.gameIsFinished) return 0;
    // If both turn flags are set, side 1 wins.
    if (m.playersTurn) return 1;
    return m.opponentsTurn ? 2 : 0;
}

std::string TurnCue::wordsKey(int side, int mode) {
    if (mode == 1) return side == 1 ? "turn.player1" : "turn.player2";
    return side == 1 ? "turn.yours" : "turn.computer";
}

void TurnCue::update() {
    const int side = sideToMove(*match);
    if (side != shownSide_) {
        shownSide_ = side;
        for (int s = 0; s < 2; ++s) {
            const bool mover = side == s + 1;
            if (names[s]) names[s]->color = mover ? moverColor : nameColor;
            setActive(markers[s], mover);
        }
        if (side != 0) {
            words->text = wordsShadow->text = GameMultiLang::GetTraduction(wordsKey(side, match->gameMode));
            left_ = shownSeconds;
        } else {
            // Nobody has the move, so the words go at once, even partway through their 1.6 s.
            left_ = 0.0f;
        }
    }
    left_ -= Time::deltaTime();
    const bool up = left_ > 0.0f;
    if (cue->activeSelf() != up) cue->setActive(up);
}

}  // namespace discup
