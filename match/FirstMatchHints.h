#pragma once
// The first match's hints, until the player's first flick: an animated hand shows the pull-back on
// one of side 1's discs with a one-line hint, and during the first turn a second hint points at the
// shot clock. Both go at the first flick and "HintsShown" keeps them away for good. A match whose
// side 1 the computer plays (the demo, --simulate) shows none.
#include "platform/core/Component.h"

namespace discup {

struct Match;

class FirstMatchHints : public Component {
public:
    Match* match = nullptr;           // the scene's match; set by the scene
    GameObject* hand = nullptr;       // the pointing hand; its fingertip is `fingertip` off its centre
    GameObject* flickHint = nullptr;  // "Pull back and let go to flick", kept above the hand's disc
    GameObject* clockHint = nullptr;  // the shot-clock hint, under side 1's bar
    glm::vec3 fingertip{-0.1f, 0.9f, 0.0f};
    // Scene-set: the flick hint's width, world units (its text is drawn no wider); the hint keeps
    // that much and kBallClearance clear of the ball when it lies level with it.
    float flickHintWidth = 0.0f;
    static constexpr float kBallClearance = 0.9f;  // from the ball's centre: its radius and a gap
    static constexpr float kHintAbove = 1.9f;      // the hint's height above its disc's centre

    static constexpr float cycle = 2.0f;  // seconds of one shown pull-back
    static constexpr float pull = 2.2f;   // world units the hand pulls back from the disc centre

    void start() override;
    void update() override;
    // Hides both hints for good and stores "HintsShown".
    void finish();

private:
    GameObject* ball_ = nullptr;  // the scene's ball once found; a match never destroys it
    GameObject* disc_ = nullptr;
    float t_ = 0.0f;
    bool firstTurnOver_ = false;
};

}  // namespace discup
