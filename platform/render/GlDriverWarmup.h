#pragma once
// Loads the display's OpenGL driver on a thread of its own while SDL connects to the display.
// With Mesa on X11, loading the driver and the shader compiler it links is the larger part of
// opening a window; done beside SDL's own set-up (which opens no library once SDL's events are
// started), the window then finds the driver loaded. The thread asks the display for its GL
// configurations over a connection of its own, so the driver loaded is the one the window gets,
// whatever the machine. Nothing happens where the display is not X11 or has no GLX.
#include <thread>

namespace discup {

class GlDriverWarmup {
public:
    GlDriverWarmup() = default;
    ~GlDriverWarmup() { finish(); }
    GlDriverWarmup(const GlDriverWarmup&) = delete;
    GlDriverWarmup& operator=(const GlDriverWarmup&) = delete;

    // Starts loading. Call before SDL's video starts: it makes Xlib safe for threads first.
    void start();
    // Waits for the thread, then closes its display connection (the driver stays loaded for the
    // window that uses it). Safe to call more than once, or without start().
    void finish();

private:
    std::thread thread_;
    void* x11_ = nullptr;      // libX11, opened for its functions
    void* gl_ = nullptr;       // libGL, kept open until finish()
    void* display_ = nullptr;  // the thread's own connection, closed in finish()
};

}  // namespace discup
