#pragma once
// The consent pop-up of the first scene: up on every visit until it is answered. Its two choices
// "PERSONAL" and "NONPERSONAL" record the consent in the ad-mediation package, start it, remember
// the choice under "PA#1" and mark the pop-up answered ("opened" 1). A run after a recorded
// consent starts the package at once.
#include "platform/core/Component.h"

namespace discup {

class GameObject;

class gdprshowing : public Component {
public:
    GameObject* gdprpopup = nullptr;  // scene-set: the pop-up with the two choice buttons
    // Class-wide tap lock: closed for the first 0.02 s; taps never close it.
    static inline bool canTap = true;

    void start() override;
    // Every frame while canTap: one press-style tap check.
    void update() override;

    // True once the player took one of the two choices, in this run or an earlier one: "opened" is
    // 1 and a choice is stored. "opened" without a choice, as a run that only offered the pop-up
    // may have left it, is no answer.
    static bool answered();

    void personalized();
    void nonpersonalized();
    // Opens the privacy-policy page of the deployment settings in the system browser.
    void privacypolicy();

    Routine touchManager();

private:
    Routine startUp();
};

}  // namespace discup
