#pragma once
// The tap mechanism shared by every screen: a finished tap casts a ray from the main camera, the
// name of the object hit picks a button from the screen's table, and a recognised button plays
// its sound, writes its stored values, runs the press animation (which locks the screen) and,
// after its delay, its action.
//
// A screen's controller owns one TapHandler, gives it its lock flag (its own field, or a static of
// its class for a class-wide lock) and its button table, and calls startTapCheck() every frame.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Ray.h"

namespace discup {

enum class TapDetection {
    Release,  // a finished tap: the first finger lifted, or mouse button 0 released
    Press,    // mouse button 0 (or the first finger) went down
};

enum class TapLock {
    PerInstance,  // reopened when the press animation ends
    ClassWide,    // reopened by reactiveTap 1.0 s after the press
    None,         // taps never lock
};

struct TapButton {
    std::string name;                // exact, case-sensitive object name
    float delay = 1.0f;              // seconds of game time between the press and the action
    std::function<void()> store;     // stored values written at the press (may be empty)
    std::function<void()> action;    // run after the delay (may be empty)
    std::optional<AudioClip> sound;  // another clip than the tap sound
    bool silent = false;             // no sound at all
    bool animate = true;             // run the press animation (and so the lock)
};

class TapHandler {
public:
    TapHandler(Component& host, bool& canTap, TapDetection detection, TapLock lock, float buttonAnimationSpeed);

    // Starts one tapManager routine when the lock is open. Call once per frame.
    void startTapCheck();
    // One tap check; for a recognised button the feedback, the delay and the action. A frame
    // without a tap makes no routine (an empty one, already done).
    Routine tapManager();
    // The press animation of a button: grow to 1.1 × its scale in x and y and shrink back.
    Routine animateButton(GameObject& button);
    // Waits 1.0 s of game time and opens the lock (class-wide locks).
    Routine reactiveTap();
    // Makes the clip current on the host's audio source and starts it unless it already plays.
    void playSfx(const AudioClip& clip);

    // The tapped object this frame under this detection style, or null.
    GameObject* tappedObject() { return mayHaveTap() ? findTapped() : nullptr; }
    // False on the frames (most of them) with no release, or no press, that could be a tap.
    bool mayHaveTap() const {
        return detection_ == TapDetection::Release ? Input::touchCount() > 0 || Input::getMouseButtonUp(0)
                                                   : Input::getMouseButtonDown(0);
    }

    const TapButton* findButton(const std::string& name) const;

    std::vector<TapButton> buttons;
    AudioClip tapSfx;
    float buttonAnimationSpeed;
    RaycastHit hitInfo;
    Ray ray;

    // The screen position of a finished tap this frame (release style), if any.
    static std::optional<glm::vec3> releasePosition();
    // The screen position of a press this frame (press style), if any.
    static std::optional<glm::vec3> pressPosition();

private:
    GameObject* findTapped();
    // The feedback, the delay and the action of a tap on a recognised button.
    Routine tapRoutine(GameObject& hit, TapButton button);
    Component& host_;
    bool& canTap_;
    TapDetection detection_;
    TapLock lock_;
};

}  // namespace discup
