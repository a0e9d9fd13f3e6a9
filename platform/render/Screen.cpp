/*
 * Keeps one process-wide record of the window, its safe area and the view inside it, which the
 * static accessors read. setSize() and layOut() replace the view; the latter goes through fit(),
 * which computes from its arguments alone. A new inset changes nothing until layOut() runs again.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace discup {
namespace {
struct ScreenState {
    ViewRect view{0, 0, 1280, 720};
    int windowWidth = 1280;
    int windowHeight = 720;
    Insets safeArea;
    bool fullscreen = false;
};
ScreenState& state() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return state().view.width; }
int Screen::height() { return state().view.height; }
int Screen::originX() { return state().view.x; }
int Screen::originY() { return state().view.y; }
int Screen::windowWidth() { return state().windowWidth; }
int Screen::windowHeight() { return state().windowHeight; }

void Screen::setSize(int w, int h) {
    state().windowWidth = std::max(w, 1);
    state().windowHeight = std::max(h, 1);
    // The stored inset is left alone, so a later layOut() still applies it.
    state().view = {0, 0, state().windowWidth, state().windowHeight};
}

void Screen::layOut(int w, int h) {
    state().windowWidth = std::max(w, 1);
    state().windowHeight = std::max(h, 1);
    state().view = fit(state().windowWidth, state().windowHeight, state().safeArea);
}

void Screen::setSafeArea(Insets insets) { state().safeArea = insets; }
Insets Screen::safeArea() { return state().safeArea; }

ViewRect Screen::fit(int windowWidth, int windowHeight, Insets in) {
    ViewRect r;
    r.x = std::max(in.left, 0);
    r.y = std::max(in.bottom, 0);
    // Negative insets count as zero, and insets wider than the window still leave one pixel.
    r.width = std::max(windowWidth - r.x - std::max(in.right, 0), 1);
    r.height = std::max(windowHeight - r.y - std::max(in.top, 0), 1);
    // Taller than 4:3 (a portrait window): a band across the middle of the safe part.
    const int tallest = static_cast<int>(static_cast<float>(r.width) / kNarrowestAspect + 0.5f);
    // A 720 x 1280 window without insets has a tallest of 540, so the view becomes 720 x 540 at y
    // = (1280 - 540) / 2 = 370.
    if (r.height > tallest) {
        r.y += (r.height - std::max(tallest, 1)) / 2;
        r.height = std::max(tallest, 1);
    }
    return r;
}

bool Screen::fullscreen() { return state().fullscreen; }
void Screen::setFullscreen(bool on) { state().fullscreen = on; }

}  // namespace discup
