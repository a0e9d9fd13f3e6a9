#pragma once
// The main menu's demo: after 30 s without input the menu starts a match of the computer against
// itself, played on a store of its own (nothing of the player's is read or written); the first tap,
// or the end of that match, leads back to the main menu with the player's store.
#include <functional>
#include <memory>

#include "platform/core/Component.h"

namespace discup {

class PrefsStore;

class DemoMatch {
public:
    static constexpr float idleSeconds = 30.0f;  // real seconds without input before the demo
    static constexpr const char* scene = "GameWorld";
    static constexpr const char* menu = "Menu";

    // Swaps in the demo's store, sets both sides to the computer and loads the demo's match.
    static void begin();
    // Back to the player's store and the main menu; nothing when no demo runs.
    static void end();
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
