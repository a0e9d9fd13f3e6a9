/*
 * Turns a tap into a button's feedback and delayed action. While the lock flag is open,
 * startTapCheck starts a tapManager routine, which matches the hit object's name against the table
 * and passes a copy of the entry to tapRoutine. The press animation runs as its own routine on the
 * host and is what closes the lock, so a button with animate off leaves it open.
 */
#include "ui/TapHandler.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "ui/ScaleTween.h"

namespace discup {

TapHandler::TapHandler(Component& host, bool& canTap, TapDetection detection, TapLock lock, float speed)
    : buttonAnimationSpeed(speed), host_(host), canTap_(canTap), detection_(detection), lock_(lock) {}

std::optional<glm::vec3> TapHandler::releasePosition() {
    // A touch comes before the mouse; if touch 0 is not primary or has not ended, the mouse button
    // is still checked.
    if (Input::touchCount() > 0 && Input::getTouch(0).primary && Input::getTouch(0).phase == TouchPhase::Ended)
        return glm::vec3(Input::getTouch(0).position, 0.0f);
    if (Input::getMouseButtonUp(0)) return Input::mousePosition();
    return std::nullopt;
}

std::optional<glm::vec3> TapHandler::pressPosition() {
    if (Input::getMouseButtonDown(0)) return Input::mousePosition();
    return std::nullopt;
}

void TapHandler::startTapCheck() {
    if (canTap_) host_.startRoutine(tapManager());
}

GameObject* TapHandler::findTapped() {
    if (Input::pointerClaimed()) return nullptr;
    const auto pos = detection_ == TapDetection::Release ? releasePosition() : pressPosition();
    if (!pos) return nullptr;
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    ray = cam->screenPointToRay(*pos);
    auto hits = host_.scene().physics().raycastAll(ray);
    if (hits.empty()) return nullptr;
    hitInfo = hits.front();
    return hitInfo.object;
}

// The first entry wins on a duplicate name. The pointer leads into buttons and is valid only until
// that table changes.
const TapButton* TapHandler::findButton(const std::string& name) const {
    for (const TapButton& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

Routine TapHandler::tapManager() {
    GameObject* hit = tappedObject();
    if (!hit) return {};
    const TapButton* found = findButton(hit->name());
    if (!found) return {};
    return tapRoutine(*hit, *found);  // a copy: the table may change while the delay runs
}

Routine TapHandler::tapRoutine(GameObject& hit, const TapButton button) {
    if (!button.silent) playSfx(button.sound ? *button.sound : tapSfx);
    // Written before the wait, so the action finds the values already stored.
    if (button.store) button.store();
    // Runs beside this routine, so the delay counts from the press and not from the end of the
    // animation.
    if (button.animate) host_.startRoutine(animateButton(hit));
    co_await waitSeconds(button.delay);
    if (button.action) button.action();
}

Routine TapHandler::animateButton(GameObject& button) {
    if (lock_ != TapLock::None) canTap_ = false;
    if (lock_ == TapLock::ClassWide) host_.startRoutine(reactiveTap());
    Transform& t = button.transform();
    const glm::vec3 start = t.localScale();
    const glm::vec3 target = start * 1.1f;
    float g = 0.0f;
    do {
        // Progress passes 1 after about 1 / speed seconds: at speed 9 and 60 frames a second each
        // step adds 0.15, so the seventh, at 1.05, ends the loop.
        g += Time::deltaTime() * buttonAnimationSpeed;
        easeScaleXY(t, glm::vec2(start), glm::vec2(target), g);
        co_await nextFrame();
    } while (g <= 1.0f);
    float r = 0.0f;
    // Shrinks only from the full size: a button with x scale 2 must have reached 2.2.
    if (t.localScale().x >= target.x) {
        do {
            r += Time::deltaTime() * buttonAnimationSpeed;
            easeScaleXY(t, glm::vec2(target), glm::vec2(start), r);
            co_await nextFrame();
        } while (r <= 1.0f);
    }
    // The lock reopens also when something else rescaled the button and the shrink was skipped.
    if (lock_ == TapLock::PerInstance) canTap_ = true;
}

Routine TapHandler::reactiveTap() {
    co_await waitSeconds(1.0f);
    canTap_ = true;
}

void TapHandler::playSfx(const AudioClip& clip) {
    auto* source = host_.gameObject().getComponent<AudioSource>();
    // A host without an audio source, or an unset clip, makes the tap silent but does not stop it.
    if (!source || !clip.valid()) return;
    source->clip = clip;
    if (!source->isPlaying()) source->play();
}

}  // namespace discup
