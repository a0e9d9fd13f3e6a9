#pragma once
// The main menu's demo: after 30 s without input the menu starts a match of the computer against
// itself, handed its set-up with a throwaway store of its own (nothing of the player's store is
// written); the first tap, or the end of that match, leads back to the main menu.
#include <functional>

#include "platform/core/Component.h"

namespace discup {

class DemoMatch {
public:
    static constexpr float idleSeconds = 30.0f;  // real seconds without input before the demo
    static constexpr const char* scene = "GameWorld";
    static constexpr const char* menu = "Menu";

    // Hands the demo's set-up (both sides the computer, random teams) to its match and loads it.
    static void begin();
    // Back to the main menu; nothing when no demo runs.
    static void end();
    // The running match scene is the demo's.
    static bool running();
    // A press, a key or a new touch this frame.
    static bool anyInput();
};

// On the main menu: counts real time without input and starts the demo.
class DemoStarter : public Component {
public:
    float idle = 0.0f;  // real seconds since the last input
    // Scene-set, may be empty: while it answers true the idle time does not count (a consent
    // question is waiting for the player's answer).
    std::function<bool()> held;
    void update() override;
};

}  // namespace discup
