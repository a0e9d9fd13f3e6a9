/*
 * Loops a press, pull back and let go gesture on a side-1 disc until a human flick is counted.
 * start() either hides everything and switches the component off or leaves the work to update(),
 * which tests the flick counters before anything else. The gesture's phase t_ advances at the end
 * of update() and drops to 0 when the move or the ball is gone, so the gesture then starts afresh.
 */
#include "match/FirstMatchHints.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Assert.h"
#include "platform/core/Easing.h"
#include "platform/core/Geometry.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Renderers.h"
#include "platform/store/Prefs.h"
#include "state/Match.h"
#include "state/StoredKeys.h"

namespace discup {
namespace {

void show(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// With gameMode 1 side 2 is a human as well, so its shots and passes also end the hints.
int humanFlicks(const Match* match) {
    int n = match->playerShoots + match->playerPasses;
    if (match->gameMode == 1) n += match->opponentShoots + match->opponentPasses;
    return n;
}

}  // namespace

void FirstMatchHints::start() {
    DISCUP_ASSERT(match, "the hints are given the scene's match");
    if (!match->setup.hintsDue || match->setup.computer[0]) {
        show(hand, false);
        show(flickHint, false);
        show(clockHint, false);
        setEnabled(false);
    }
}

void FirstMatchHints::update() {
    if (humanFlicks(match) > 0) {
        finish();
        return;
    }
    // Latched for the rest of the match, so the clock hint stays away when side 1 moves again.
    if (match->opponentsTurn) firstTurnOver_ = true;
    // A shoot-out has no shot clock.
    show(clockHint, !match->isPenaltyKick && match->playersTurn && !firstTurnOver_ && !match->goalHappened);

    const bool canFlick = match->playersTurn && match->humanMayFlick && !match->goalHappened && !match->shootHappened;
    // The match's ball lives as long as its scene: found once, then only checked for being shown.
    if (!ball_) ball_ = scene().findWithTag(tags::Ball);
    GameObject* ball = ball_ && ball_->activeInHierarchy() ? ball_ : nullptr;
    if (!canFlick || !ball) {
        show(hand, false);
        show(flickHint, false);
        t_ = 0.0f;
        return;
    }
    // A new gesture starts on the side-1 disc nearest the ball.
    const glm::vec3 b = ball->transform().position();
    // t_ is exactly 0 only at the start of a loop, so the disc is chosen once per loop and the
    // hand does not jump between discs midway. A disc that goes inactive is replaced at once.
    if (t_ == 0.0f || !disc_ || !disc_->activeInHierarchy()) {
        disc_ = nullptr;
        float best = 1e9f;
        for (GameObject* d : scene().findAllWithTag(tags::Player))
            if (const float dist = glm::distance(d->transform().position(), b); dist < best) best = dist, disc_ = d;
    }
    if (!disc_) return;
    const glm::vec3 at = disc_->transform().position();
    glm::vec3 back = unitOrZero(glm::vec3(at.x - b.x, at.y - b.y, 0.0f));
    // With the ball exactly on the disc's centre there is no direction away from it; the hand then
    // pulls to the left.
    if (back == glm::vec3(0.0f)) back = {-1.0f, 0.0f, 0.0f};

    // Press on the disc, pull back, hold, let go (the hand goes), again.
    const float u = std::fmod(t_, cycle) / cycle;
    // In a 2 s cycle the pull runs from 0.3 s (u 0.15) to 1.2 s (u 0.6), holds, and the hand goes
    // at 1.6 s (u 0.8).
    const float k = smoothStep((u - 0.15f) / 0.45f);
    const glm::vec3 tip = at + back * (pull * k);
    show(hand, u < 0.8f);
    show(flickHint, true);
    if (hand) {
        hand->transform().setPosition({tip.x - fingertip.x, tip.y - fingertip.y, hand->transform().position().z});
        const float pressed = u < 0.15f || u > 0.6f ? 0.92f : 1.0f;  // a little smaller while pressing
        const glm::vec3 s = hand->transform().localScale();
        // copysign keeps the x scale's sign, so a mirrored hand stays mirrored.
        hand->transform().setLocalScale({std::copysign(1.6f * pressed, s.x), 2.0f * pressed, s.z});
    }
    if (flickHint) {
        // Above the disc, moved sideways when it would lie across the ball.
        glm::vec2 p(at.x, at.y + kHintAbove);
        // For a hint 6 units wide, away is 3 + 0.9 = 3.9: a disc left of the ball gets its hint
        // centred at least 3.9 left of the ball.
        if (std::abs(p.y - b.y) < kBallClearance) {
            const float away = flickHintWidth / 2 + kBallClearance;
            p.x = at.x <= b.x ? std::min(p.x, b.x - away) : std::max(p.x, b.x + away);
        }
        flickHint->transform().setPosition({p.x, p.y, flickHint->transform().position().z});
    }
    t_ += Time::deltaTime();
    if (t_ >= cycle) t_ = 0.0f;
}

void FirstMatchHints::finish() {
    show(hand, false);
    show(flickHint, false);
    show(clockHint, false);
    match->setup.store->setInt(keys::HintsShown, 1);
    setEnabled(false);
}

}  // namespace discup
