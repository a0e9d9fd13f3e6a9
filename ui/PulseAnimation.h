#pragma once
// A repeating grow-and-shrink pulse of an object's x and y scale, shared by ScaleAnimator and
// HeartBeatAnimationEffect, which differ only in their rhythm.
#include "platform/core/Component.h"

namespace discup {

struct PulseRhythm {
    float leadIn;      // seconds before a pulse's growth
    float growRate;    // growth progress per second, times animSpeed
    float shrinkRate;  // shrink progress per second, times animSpeed
    float rest;        // seconds after a pulse before the next may start
};

class PulseAnimation : public Component {
public:
    float intensity = 1.2f;
    float animSpeed = 1.0f;
    bool animationFlag = false;
    float startScaleX = 0, startScaleY = 0, endScaleX = 0, endScaleY = 0;

    void start() override;
    void update() override;

protected:
    explicit PulseAnimation(PulseRhythm rhythm) : rhythm_(rhythm) {}
    Routine animatePulse();

private:
    PulseRhythm rhythm_;
};

// A slow continuous pulse (about 0.67 s a phase at the defaults).
class ScaleAnimator : public PulseAnimation {
public:
    ScaleAnimator() : PulseAnimation({0.01f, 1.5f, 1.5f, 0.01f}) {}
};

// A heart-beat: quick growth (about 0.18 s), slower shrink (0.5 s), a short rest.
class HeartBeatAnimationEffect : public PulseAnimation {
public:
    HeartBeatAnimationEffect() : PulseAnimation({0.1f, 5.5f, 2.0f, 0.2f}) {}
};

// Turns its object about z at `speed` degrees per second of game time, in the sense of `dir`.
class Rotator : public Component {
public:
    int dir = 1;
    int speed = 40;
    void update() override;
};

}  // namespace discup
