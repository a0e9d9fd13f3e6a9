#pragma once
// The consent pop-up of the first scene, offered on the first run only: "opened" becomes 1 one
// `timer` after the scene starts, answered or not, and a run that finds it 1 starts with the
// pop-up hidden. Its two choices "PERSONAL" and "NONPERSONAL" record the consent in the
// ad-mediation package, start it and remember the choice under "PA#1". A run after a recorded
// consent starts the package at once; without one the package's adverts never start.
#include "platform/core/Component.h"

namespace discup {

class GameObject;

class gdprshowing : public Component {
public:
    GameObject* gdprpopup = nullptr;  // scene-set: the pop-up with the two choice buttons
    float timer = 1.0f;               // seconds after start at which "opened" is decided and stored
    // Class-wide tap lock: closed for the first 0.02 s; taps never close it.
    static inline bool canTap = true;

    void start() override;
    // Every frame while canTap: one press-style tap check.
    void update() override;

    void personalized();
    void nonpersonalized();
    // Opens the privacy-policy page of the deployment settings in the system browser.
    void privacypolicy();

    // After `timer` seconds: the pop-up is hidden unless it was never offered before this run (a
    // choice taken by then keeps it hidden), then "opened" is stored as 1.
    Routine openit();
    Routine touchManager();

private:
    Routine startUp();
};

}  // namespace discup
