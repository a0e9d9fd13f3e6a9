/*
 * Turns one SDL event into input or a window request. Mouse, finger and key events are written to
 * the InputState passed in, with positions as pixels of the game's view from its bottom left; what
 * concerns the window or the app is returned for the caller to act on. The MousePath argument says
 * which of the two event streams counts when a mouse is used, so that one click does not arrive as
 * both a mouse press and a touch.
 */
#include "platform/input/SdlInput.h"

namespace discup {
namespace {

struct KeyRow {
    SDL_Keycode sdl;
    Key key;
};
constexpr KeyRow kKeys[] = {
    {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Return},       {SDLK_KP_ENTER, Key::Return},
    {SDLK_SPACE, Key::Space},   {SDLK_BACKSPACE, Key::Backspace}, {SDLK_TAB, Key::Tab},
    {SDLK_F11, Key::F11},       {SDLK_LEFT, Key::Left},           {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
};

// SDL gives mouse positions in window units from the top left, and on a high-DPI display these are
// not pixels. With a window 800 wide and a drawable of 1600, x = 100 becomes 200 before the origin
// is taken off. A window size of 0 is replaced by 1 to avoid dividing by zero.
glm::vec2 mousePixels(int x, int y, const WindowGeometry& g) {
    const float sx = static_cast<float>(g.drawableWidth) / static_cast<float>(g.windowWidth > 0 ? g.windowWidth : 1);
    const float sy = static_cast<float>(g.drawableHeight) / static_cast<float>(g.windowHeight > 0 ? g.windowHeight : 1);
    return {static_cast<float>(x) * sx - static_cast<float>(g.originX),
            static_cast<float>(g.windowHeight - y) * sy - static_cast<float>(g.originY)};
}

// Finger positions come as fractions of the window, so they scale straight to the drawable: y =
// 0.25 at a height of 1000 gives 750 from the bottom.
glm::vec2 fingerPixels(float x, float y, const WindowGeometry& g) {
    return {x * static_cast<float>(g.drawableWidth) - static_cast<float>(g.originX),
            (1.0f - y) * static_cast<float>(g.drawableHeight) - static_cast<float>(g.originY)};
}

// SDL counts middle before right; here right is 1 and middle 2. The -1 for other buttons is
// dropped by InputState::mouseButton.
int buttonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

Key keyFromSdl(SDL_Keycode k) {
    for (const KeyRow& r : kKeys)
        if (r.sdl == k) return r.key;
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (k - SDLK_KP_1));
    // SDL places the keypad 0 after the 9, so it falls outside the range above.
    if (k == SDLK_KP_0) return Key::Num0;
    return Key::Unknown;
}

MousePath mousePathFromHints() {
    // SDL's own default for the hint: on Android and iOS a mouse makes touches unless told not to.
#if defined(__ANDROID__) || (defined(__IPHONEOS__) && !defined(__TVOS__))
    constexpr SDL_bool byDefault = SDL_TRUE;
#else
    constexpr SDL_bool byDefault = SDL_FALSE;
#endif
    return SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, byDefault) ? MousePath::Finger : MousePath::Mouse;
}

WindowRequest feedSdlEvent(const SDL_Event& e, const WindowGeometry& g, InputState& input, MousePath mouse) {
    const bool mouseIsFinger = mouse == MousePath::Finger;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return WindowRequest::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            return WindowRequest::Background;
        case SDL_APP_DIDENTERFOREGROUND:
            return WindowRequest::Foreground;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return WindowRequest::Quit;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return WindowRequest::Background;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return WindowRequest::Foreground;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                return WindowRequest::Resized;
            return WindowRequest::None;
        case SDL_MOUSEMOTION:
            // SDL_TOUCH_MOUSEID marks mouse events that SDL made from a finger; the finger cases
            // already feed those.
            if (e.motion.which != SDL_TOUCH_MOUSEID && !mouseIsFinger)
                input.mouseMove(mousePixels(e.motion.x, e.motion.y, g));
            return WindowRequest::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && !mouseIsFinger)
                input.mouseButton(buttonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                  mousePixels(e.button.x, e.button.y, g));
            return WindowRequest::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            input.touch(static_cast<int>(e.tfinger.fingerId), phase, fingerPixels(e.tfinger.x, e.tfinger.y, g));
            return WindowRequest::None;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode k = e.key.keysym.sym;
            const bool enter = k == SDLK_RETURN || k == SDLK_KP_ENTER;
            // With Alt held, Enter goes to the window and not to input. Repeats are ignored, or
            // holding the keys would toggle back and forth.
            if (enter && (e.key.keysym.mod & KMOD_ALT))
                return down && !e.key.repeat ? WindowRequest::ToggleFullscreen : WindowRequest::None;
            if (e.key.repeat) return WindowRequest::None;
            input.key(keyFromSdl(k), down);
            // F11 does both: the game sees the key and the window toggles.
            return k == SDLK_F11 && down ? WindowRequest::ToggleFullscreen : WindowRequest::None;
        }
        default:
            return WindowRequest::None;
    }
}

}  // namespace discup
