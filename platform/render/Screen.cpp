#include "platform/render/Screen.h"

namespace discup {
namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};
ScreenState& state() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
void Screen::setSize(int w, int h) {
    state().width = w > 0 ? w : 1;
    state().height = h > 0 ? h : 1;
}
bool Screen::fullscreen() { return state().fullscreen; }
void Screen::setFullscreen(bool on) { state().fullscreen = on; }

}  // namespace discup
