#pragma once
// Size of the screen (window or headless) in pixels.

namespace discup {

class Screen {
public:
    static int width();
    static int height();
    static void setSize(int width, int height);
    static bool fullscreen();
    static void setFullscreen(bool on);
};

}  // namespace discup
