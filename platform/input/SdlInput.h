#pragma once
// SDL events into the engine's input: mouse and touch positions become drawable pixels with the
// origin at the bottom left (HiDPI aware), keys become Key values, and window events become
// requests for the window backend.
#include <SDL.h>

#include "platform/input/Input.h"

namespace discup {

// What an event asks of the window besides input.
// Background / Foreground: the app left the player's sight (a phone's app switch, a lost window
// focus) or came back.
enum class WindowRequest { None, Quit, ToggleFullscreen, Resized, Background, Foreground };

// The window's size in SDL's window units and in drawable pixels (larger on HiDPI screens).
// The game's view starts at (originX, originY) drawable pixels from the bottom left (a safe-area
// inset or a letterbox); input positions are given relative to it.
struct WindowGeometry {
    int windowWidth = 1, windowHeight = 1;
    int drawableWidth = 1, drawableHeight = 1;
    int originX = 0, originY = 0;
};

// The engine key for an SDL key; Key::Unknown for keys the game does not use.
Key keyFromSdl(SDL_Keycode key);

// What the window's mouse is to the game: a mouse (the desktop's default), or a finger when SDL is
// told to make touches of it (SDL_HINT_MOUSE_TOUCH_EVENTS, in the environment
// SDL_MOUSE_TOUCH_EVENTS=1). As a finger, the mouse's own events are ignored and only the touches
// SDL makes of them reach the game, as on a phone (a click would otherwise count twice).
enum class MousePath { Mouse, Finger };
// The path SDL's hints ask for; read once SDL is started.
MousePath mousePathFromHints();

// Feeds one event into `input`. F11 and Alt+Enter ask for a fullscreen toggle (F11 also reaches
// the game as a key); mouse events that SDL made up from touches are ignored, the touch itself
// drives button 0.
WindowRequest feedSdlEvent(const SDL_Event& event, const WindowGeometry& geometry, InputState& input,
                           MousePath mouse = MousePath::Mouse);

}  // namespace discup
