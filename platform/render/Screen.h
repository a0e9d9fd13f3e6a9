#pragma once
// The screen the game draws on, in pixels. The game's view is the part of the window (or of the
// headless screen) that it uses: the window less a safe-area inset (a phone's notch or rounded
// corners), and no narrower than 4:3, so that a portrait window shows the landscape game
// letterboxed. Cameras, picking and UI layout see only the view; width() and height() are its size.

namespace discup {

// Pixels kept clear at each edge of the window.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A rectangle of window pixels, origin at the bottom left.
struct ViewRect {
    int x = 0, y = 0, width = 1, height = 1;
};

class Screen {
public:
    // The view's size.
    static int width();
    static int height();
    // Makes the view the whole of a window of this size (no inset, no letterbox).
    static void setSize(int width, int height);
    // Lays the view out in a window of this size, after the safe area and the 4:3 limit.
    static void layOut(int windowWidth, int windowHeight);
    // The view's bottom-left corner in window pixels, and the window's size.
    static int originX();
    static int originY();
    static int windowWidth();
    static int windowHeight();
    // The safe-area inset used by the next layOut(); none by default.
    static void setSafeArea(Insets insets);
    static Insets safeArea();
    // The view of a window of this size with this inset; never empty.
    static ViewRect fit(int windowWidth, int windowHeight, Insets insets);
    static bool fullscreen();
    static void setFullscreen(bool on);

    // The narrowest view: a taller window is letterboxed to this.
    static constexpr float kNarrowestAspect = 4.0f / 3.0f;
};

}  // namespace discup
