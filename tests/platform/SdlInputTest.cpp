/*
 * Hand-made SDL events go one at a time through feedSdlEvent, and the tests check what each leaves
 * in an InputState and which WindowRequest comes back. Small builders make the mouse, finger and
 * key events; the rarer kinds are filled in where they are used. State adds up in the InputState
 * from event to event, so the order of calls inside a test matters, and beginFrame() separates one
 * frame's presses and releases from the next. No window is opened: sizes come from a constant
 * geometry whose drawable is twice the window in each direction.
 */
#include <gtest/gtest.h>

#include "platform/input/SdlInput.h"

namespace discup::test {
namespace {

// A HiDPI window: 640x360 window units, 1280x720 drawable pixels.
constexpr WindowGeometry kHiDpi{640, 360, 1280, 720};

// Positions are in window units counted from the top left, as SDL reports them. A `which` of 0
// stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks an event that SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, counted from the top left, not pixels.
// On kHiDpi, 0.25 and 0.25 become x = 0.25 * 1280 = 320 and y = (1 - 0.25) * 720 = 540.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero `repeat` marks the key-downs that the system sends while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlInput, MousePositionsAreDrawablePixelsFromTheBottomLeft) {
    InputState in;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 160;
    move.motion.y = 90;
    feedSdlEvent(move, kHiDpi, in);
    // Both axes double and y is flipped: 160 * 2 = 320, and (360 - 90) * 2 = 540.
    EXPECT_EQ(in.mouse, glm::vec2(320.0f, 540.0f));
    // Window y = 360 is the bottom edge, which becomes 0. The press carries its own position, so
    // the pointer moves without a motion event before it.
    feedSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 360), kHiDpi, in);
    EXPECT_TRUE(in.down[0]);
    EXPECT_EQ(in.mouse, glm::vec2(0.0f, 0.0f));
    // The right button is index 1 in InputState, whatever number SDL gives it.
    feedSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT), kHiDpi, in);
    EXPECT_TRUE(in.down[1]);
    // The top right corner of the window gives the full drawable size, 1280 by 720.
    feedSdlEvent(mouseButton(SDL_MOUSEBUTTONUP, 640, 0), kHiDpi, in);
    EXPECT_TRUE(in.up[0]);
    EXPECT_EQ(in.mouse, glm::vec2(1280.0f, 720.0f));
}

TEST(SdlInput, TouchesDriveButtonZeroAndSdlsMadeUpMouseEventsAreIgnored) {
    InputState in;
    feedSdlEvent(finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), kHiDpi, in);
    // If this event were taken, the pointer would jump to (2, 718), which the check of in.mouse
    // below would catch.
    feedSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), kHiDpi, in);
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].fingerId, 7);
    EXPECT_EQ(in.touches[0].position, glm::vec2(320.0f, 540.0f));
    EXPECT_TRUE(in.down[0]);
    EXPECT_EQ(in.mouse, glm::vec2(320.0f, 540.0f)) << "the synthetic mouse event must not move the pointer";
    // The finger stays down across the frame change, so its entry must survive beginFrame() and
    // the next event must update it, not add another.
    in.beginFrame();
    feedSdlEvent(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), kHiDpi, in);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.mouse, glm::vec2(640.0f, 360.0f));
    feedSdlEvent(finger(SDL_FINGERUP, 7, 0.5f, 0.5f), kHiDpi, in);
    // A lifted finger is still listed in the frame in which it ends, so the game can see the Ended
    // phase.
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(in.up[0]);
}

// With SDL making touches of the mouse, a click reaches the game once, as the touch: the mouse's
// own events are ignored, the touch SDL makes of it (finger 0 of the mouse's touch device) is the
// primary finger. By default the mouse is a mouse.
TEST(SdlInput, AMouseMadeAFingerReachesTheGameOnlyAsItsTouch) {
    InputState in;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    // Taken as a mouse event, this motion would put the pointer at (200, 720), so a pointer still
    // at zero below shows that it was dropped.
    move.motion.x = 100;
    feedSdlEvent(move, kHiDpi, in, MousePath::Finger);
    feedSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 160, 90), kHiDpi, in, MousePath::Finger);
    EXPECT_FALSE(in.down[0]);
    EXPECT_EQ(in.mouse, glm::vec2(0.0f));
    // This is the same spot as the mouse press above: 160 / 640 and 90 / 360 are both 0.25.
    feedSdlEvent(finger(SDL_FINGERDOWN, 0, 0.25f, 0.25f), kHiDpi, in, MousePath::Finger);
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_TRUE(in.touches[0].primary);
    EXPECT_TRUE(in.down[0]);
    EXPECT_EQ(in.mouse, glm::vec2(320.0f, 540.0f));
    feedSdlEvent(mouseButton(SDL_MOUSEBUTTONUP, 160, 90), kHiDpi, in, MousePath::Finger);
    EXPECT_FALSE(in.up[0]) << "the mouse's own release is not a second one";
    feedSdlEvent(finger(SDL_FINGERUP, 0, 0.25f, 0.25f), kHiDpi, in, MousePath::Finger);
    EXPECT_TRUE(in.up[0]);

    // Without the MousePath argument the same press counts as a mouse button and makes no touch.
    InputState desktop;
    feedSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 160, 90), kHiDpi, desktop);
    EXPECT_TRUE(desktop.down[0]);
    EXPECT_TRUE(desktop.touches.empty());
}

TEST(SdlInput, KeysMapToTheKeysTheScriptNames) {
    struct Case {
        SDL_Keycode sdl;
        const char* name;
    } cases[] = {{SDLK_ESCAPE, "Escape"},
                 {SDLK_p, "P"},
                 {SDLK_r, "R"},
                 {SDLK_RETURN, "Return"},
                 {SDLK_KP_ENTER, "Enter"},
                 {SDLK_SPACE, "Space"},
                 {SDLK_5, "5"},
                 {SDLK_KP_5, "5"},
                 {SDLK_LEFT, "Left"},
                 {SDLK_F11, "F11"},
                 {SDLK_BACKSPACE, "Backspace"}};
    // Script names and SDL codes must meet at the same Key, or a scripted key would act
    // differently from a real one. Both 5 keys share one Key, while Return and the keypad's Enter
    // go by separate names.
    for (const Case& c : cases) EXPECT_EQ(keyFromSdl(c.sdl), keyFromName(c.name)) << c.name;
    EXPECT_EQ(keyFromSdl(SDLK_F5), Key::Unknown);
}

TEST(SdlInput, KeyEdgesRepeatsAndWindowRequests) {
    InputState in;
    EXPECT_EQ(feedSdlEvent(key(SDL_KEYDOWN, SDLK_p), kHiDpi, in), WindowRequest::None);
    EXPECT_TRUE(in.keyDown[static_cast<int>(Key::P)]);
    // The press flag from the first key-down must be gone here, otherwise the check after the
    // repeat would see the old press.
    in.beginFrame();
    feedSdlEvent(key(SDL_KEYDOWN, SDLK_p, 0, 1), kHiDpi, in);
    EXPECT_FALSE(in.keyDown[static_cast<int>(Key::P)]) << "auto-repeat is not a new press";
    feedSdlEvent(key(SDL_KEYUP, SDLK_p), kHiDpi, in);
    EXPECT_TRUE(in.keyUp[static_cast<int>(Key::P)]);

    EXPECT_EQ(feedSdlEvent(key(SDL_KEYDOWN, SDLK_F11), kHiDpi, in), WindowRequest::ToggleFullscreen);
    EXPECT_EQ(feedSdlEvent(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), kHiDpi, in), WindowRequest::ToggleFullscreen);
    EXPECT_FALSE(in.keyDown[static_cast<int>(Key::Return)]) << "Alt+Enter is the window's, not the game's";
    // Holding Alt+Enter sends repeats; if each one counted, the window would flip between full
    // screen and windowed for as long as the keys were held.
    EXPECT_EQ(feedSdlEvent(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 1), kHiDpi, in), WindowRequest::None);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(feedSdlEvent(quit, kHiDpi, in), WindowRequest::Quit);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    // Closing the window and SDL_QUIT lead to the same request, so a caller has one way out to
    // handle.
    window.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(feedSdlEvent(window, kHiDpi, in), WindowRequest::Quit);
    window.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_EQ(feedSdlEvent(window, kHiDpi, in), WindowRequest::Resized);
}

// A phone sends both the "will enter" and the "did enter" background event, and each gives
// Background, so whoever handles the request must cope with getting it twice in a row.
TEST(SdlInput, LeavingThePlayersSightOnAPhoneOrADesktopIsOneRequest) {
    InputState in;
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        WindowRequest expected;
    } cases[] = {
        {SDL_APP_WILLENTERBACKGROUND, 0, WindowRequest::Background},
        {SDL_APP_DIDENTERBACKGROUND, 0, WindowRequest::Background},
        {SDL_APP_DIDENTERFOREGROUND, 0, WindowRequest::Foreground},
        {SDL_APP_TERMINATING, 0, WindowRequest::Quit},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, WindowRequest::Background},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, WindowRequest::Foreground},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        // Only SDL_WINDOWEVENT rows give this field a meaning; the app events are told apart by
        // type alone.
        e.window.event = c.windowEvent;
        EXPECT_EQ(feedSdlEvent(e, kHiDpi, in), c.expected) << "event " << c.type << "/" << int(c.windowEvent);
    }
}

}  // namespace
}  // namespace discup::test
