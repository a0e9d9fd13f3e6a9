/*
 * Keeps the input of the current frame in one shared InputState. Held flags last until the
 * release, while the down and up edges and the pointer list last until the next beginFrame, so a
 * frame must call beginFrame first, then feed its events, then read. The primary finger goes
 * through mouseButton and mouseMove, so code that knows only button 0 also works by touch.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace discup {
namespace {

struct KeyName {
    const char* name;
    Key key;
};
constexpr KeyName kKeyNames[] = {
    {"Escape", Key::Escape},       {"Return", Key::Return}, {"Enter", Key::Return}, {"Space", Key::Space},
    {"Backspace", Key::Backspace}, {"Tab", Key::Tab},       {"F11", Key::F11},      {"Left", Key::Left},
    {"Right", Key::Right},         {"Up", Key::Up},         {"Down", Key::Down},
};

bool inRange(int button) { return button >= 0 && button < 3; }
int idx(Key k) { return static_cast<int>(k); }

}  // namespace

Key keyFromName(std::string_view name) {
    for (const auto& k : kKeyNames)
        if (name == k.name) return k.key;
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        // Needs A to Z to stand in sequence in Key: 'c' becomes 'C', which is A + 2.
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(idx(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<Key>(idx(Key::Num0) + (c - '0'));
    }
    return Key::Unknown;
}

void InputState::reset() { *this = InputState{}; }

void InputState::beginFrame() {
    // Tested before the ended touches are erased below: a finger that lifted last frame still
    // counts and keeps the claim for this frame.
    if (claimed && !held[0] && touches.empty()) claimed = false;
    std::fill(std::begin(down), std::end(down), false);
    std::fill(std::begin(up), std::end(up), false);
    std::fill(std::begin(keyDown), std::end(keyDown), false);
    std::fill(std::begin(keyUp), std::end(keyUp), false);
    pointer.clear();
    touches.erase(
        std::remove_if(touches.begin(), touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        touches.end());
    for (Touch& t : touches) t.phase = TouchPhase::Stationary;
}

void InputState::mouseMove(glm::vec2 p) {
    if (held[0] && p != mouse) pointer.push_back({PointerPhase::Move, p});
    mouse = p;
}

void InputState::mouseButton(int button, bool isDown, glm::vec2 p) {
    if (!inRange(button)) return;
    // A release away from the last position records a Move first: held at (10, 10), a release at
    // (50, 10) gives Move, then Up, both at (50, 10). So mouse may be overwritten only after the
    // comparison.
    if (button == 0 && held[0] && p != mouse) pointer.push_back({PointerPhase::Move, p});
    mouse = p;
    // Edges compare with held before it changes, so a repeated press makes no second edge. A press
    // and release within one frame leave down and up both set.
    if (isDown && !held[button]) down[button] = true;
    if (!isDown && held[button]) up[button] = true;
    if (button == 0 && isDown != held[0]) pointer.push_back({isDown ? PointerPhase::Down : PointerPhase::Up, p});
    held[button] = isDown;
}

void InputState::touch(int fingerId, TouchPhase phase, glm::vec2 p) {
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (phase == TouchPhase::Began) {
        if (it == touches.end()) {
            const bool primary = touches.empty();
            touches.push_back({fingerId, p, TouchPhase::Began, primary});
            if (primary) mouseButton(0, true, p);
        }
        return;
    }
    if (it == touches.end()) return;
    it->position = p;
    // A touch that began this frame keeps Began until the next frame, unless it ends.
    if (phase == TouchPhase::Moved && it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) it->phase = phase;
    if (it->primary) {
        if (phase == TouchPhase::Moved) mouseMove(p);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) mouseButton(0, false, p);
    }
}

void InputState::key(Key k, bool isDown) {
    // Count is one past the end of the key arrays.
    if (k == Key::Unknown || k == Key::Count) return;
    const int i = idx(k);
    if (isDown && !keyHeld[i]) keyDown[i] = true;
    if (!isDown && keyHeld[i]) keyUp[i] = true;
    keyHeld[i] = isDown;
}

// at() throws for an index out of range, a negative one included, as it turns into a huge size_t.
Touch Input::getTouch(int i) { return InputState::get().touches.at(static_cast<std::size_t>(i)); }

void Input::claimPointer() { InputState::get().claimed = true; }

}  // namespace discup
