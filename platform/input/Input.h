#pragma once
// The player's input for the current frame: touches, mouse and keys. Positions are screen pixels
// with the origin at the bottom left. The first finger also drives mouse button 0, as on phones.
// Backends (SDL events or a script) feed it between frames through InputState.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace discup {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
    // The finger that landed on an empty screen: it alone drives mouse button 0, taps and flicks.
    // A finger that lands while another is down never becomes primary, even after that one lifts.
    bool primary = false;
};

enum class Key {
    Unknown,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    F11,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Count
};

// One edge or move of mouse button 0 (the first finger drives it too), in the order it happened.
// A whole press, pull and release can fall into one frame; each keeps its own position here.
enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f};
};

// "Escape", "P", "Return" (or "Enter"), "Space", "F11", "Left", "1": the key; Unknown otherwise.
Key keyFromName(std::string_view name);

class Input {
public:
    static int touchCount();
    // Touch i of this frame; i must be below touchCount().
    static Touch getTouch(int index);
    static glm::vec3 mousePosition();
    // Button went down / is held / went up this frame. Button 0 is the left one (and the first finger).
    static bool getMouseButtonDown(int button);
    static bool getMouseButton(int button);
    static bool getMouseButtonUp(int button);
    // This frame's presses, moves while pressed and releases of button 0, oldest first.
    static const std::vector<PointerEvent>& pointerEvents();
    static bool getKeyDown(Key key);
    static bool getKey(Key key);
    static bool getKeyUp(Key key);
    // A flat UI element took the press under way: scene taps ignore it until every button and
    // finger is up again (the claim ends at the frame after the release, across scene loads).
    static void claimPointer();
    static bool pointerClaimed();
};

class InputState {
public:
    static InputState& get();
    void reset();
    // Starts a frame: clears this frame's edges, retires ended touches.
    void beginFrame();

    void mouseMove(glm::vec2 position);
    void mouseButton(int button, bool down, glm::vec2 position);
    void touch(int fingerId, TouchPhase phase, glm::vec2 position);
    void key(Key key, bool down);

    std::vector<Touch> touches;
    std::vector<PointerEvent> pointer;  // this frame's button-0 events
    glm::vec2 mouse{0.0f};
    bool held[3] = {false, false, false};
    bool down[3] = {false, false, false};
    bool up[3] = {false, false, false};
    bool keyHeld[static_cast<int>(Key::Count)] = {};
    bool keyDown[static_cast<int>(Key::Count)] = {};
    bool keyUp[static_cast<int>(Key::Count)] = {};
    bool claimed = false;  // see Input::claimPointer
};

// The per-frame reads, inline: every component that handles taps asks them each frame.
inline InputState& InputState::get() {
    static InputState s;
    return s;
}
inline int Input::touchCount() { return static_cast<int>(InputState::get().touches.size()); }
inline glm::vec3 Input::mousePosition() { return glm::vec3(InputState::get().mouse, 0.0f); }
inline bool Input::getMouseButtonDown(int b) { return b >= 0 && b < 3 && InputState::get().down[b]; }
inline bool Input::getMouseButton(int b) { return b >= 0 && b < 3 && InputState::get().held[b]; }
inline bool Input::getMouseButtonUp(int b) { return b >= 0 && b < 3 && InputState::get().up[b]; }
inline const std::vector<PointerEvent>& Input::pointerEvents() { return InputState::get().pointer; }
inline bool Input::getKeyDown(Key k) {
    return k != Key::Unknown && k != Key::Count && InputState::get().keyDown[static_cast<int>(k)];
}
inline bool Input::getKey(Key k) {
    return k != Key::Unknown && k != Key::Count && InputState::get().keyHeld[static_cast<int>(k)];
}
inline bool Input::getKeyUp(Key k) {
    return k != Key::Unknown && k != Key::Count && InputState::get().keyUp[static_cast<int>(k)];
}
inline bool Input::pointerClaimed() { return InputState::get().claimed; }

}  // namespace discup
