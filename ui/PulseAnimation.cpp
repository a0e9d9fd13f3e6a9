/*
 * Drives repeating scale pulses with a coroutine, and a steady spin. animationFlag passes control
 * back and forth: update() clears it and starts one pulse, and the pulse sets it again after its
 * rest, so pulses do not overlap.
 */
#include "ui/PulseAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "ui/ScaleTween.h"

namespace discup {

void PulseAnimation::start() {
    animationFlag = true;
    startScaleX = transform().localScale().x;
    startScaleY = transform().localScale().y;
    // The pulse is relative to the scale the object has at start, so 1.2 means 20 percent larger
    // whatever its size.
    endScaleX = startScaleX * intensity;
    endScaleY = startScaleY * intensity;
}

void PulseAnimation::update() {
    if (!animationFlag) return;
    animationFlag = false;
    startRoutine(animatePulse());
}

Routine PulseAnimation::animatePulse() {
    Transform& t = transform();
    co_await waitSeconds(rhythm_.leadIn);
    float g = 0.0f;
    // The loop ends only after a step with g above 1. easeScaleXY() clamps that progress, so the
    // growth finishes at the end scale and the check below can pass.
    do {
        g += Time::deltaTime() * rhythm_.growRate * animSpeed;
        easeScaleXY(t, {startScaleX, startScaleY}, {endScaleX, endScaleY}, g);
        co_await nextFrame();
    } while (g <= 1.0f);
    float r = 0.0f;
    if (t.localScale().x >= endScaleX) {
        do {
            r += Time::deltaTime() * rhythm_.shrinkRate * animSpeed;
            easeScaleXY(t, {endScaleX, endScaleY}, {startScaleX, startScaleY}, r);
            co_await nextFrame();
        } while (r <= 1.0f);
    }
    if (t.localScale().x <= startScaleX) {
        co_await waitSeconds(rhythm_.rest);
        animationFlag = true;
    }
}

// The angle comes from total game time instead of being added up per frame, so frame rate doesn't
// matter: at speed 40 and dir 1, 3 s gives 120 degrees.
void Rotator::update() { transform().setEulerAngles({0.0f, 180.0f, Time::time() * static_cast<float>(speed * dir)}); }

}  // namespace discup
