/*
 * Runs the game in an SDL window with an OpenGL context, along with its renderer, sound and
 * screenshots. open() has to succeed before the rest is used, since the other methods rely on its
 * window, context and timer frequency. pumpEvents() turns SDL events into input and requests and
 * keeps Screen in step with the window's size and fullscreen state; nextFrameSeconds() paces and
 * measures frames; frameShown() takes due screenshots and then swaps the buffers. The destructor
 * also cleans up after an open() that stopped halfway.
 */
#include "platform/render/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudio.h"
#include "platform/core/Log.h"
#include "platform/core/MemoryCount.h"
#include "platform/core/Time.h"
#include "platform/render/Gl.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/services/SdlFiles.h"
#include "platform/services/Services.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserPage.h"
#endif

#ifndef DISCUP_FONT_PATH
#define DISCUP_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace discup {
namespace {

// Unset, empty and "0" mean off; anything else is on, even "false".
bool envFlag(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::strcmp(v, "0") != 0;
}

std::string twoDecimals(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

// The reason string stays untouched: display problems come up in open(), not here.
std::unique_ptr<Backend> makeWindowBackend(std::string&) { return std::make_unique<WindowBackend>(); }

WindowBackend::WindowBackend() = default;

WindowBackend::~WindowBackend() {
    // Also needed when open() returned early, before its own call to finish().
    driverWarmup_.finish();
    for (const auto& s : shots_)
        Log::error("Screenshot at " + formatNumber(static_cast<float>(s.at)) + " s not taken: the run ended first (" +
                   s.file + ")");
    if (uncapped_ && !frameTimes_.empty()) {
        std::vector<float> t = frameTimes_;
        // Only the middle element has to be in place, so a full sort is not needed. With an even
        // count this is the upper middle: of 4 frames, the third shortest.
        std::nth_element(t.begin(), t.begin() + static_cast<long>(t.size() / 2), t.end());
        Log::info("Frames: " + std::to_string(frameTimes_.size()) + ", median frame " + twoDecimals(t[t.size() / 2]) +
                  " ms");
    }
    if (envFlag("DISCUP_FRAME_STATS")) {
        const auto mb = [](std::size_t bytes) { return twoDecimals(static_cast<double>(bytes) / (1024.0 * 1024.0)); };
        Log::info("Game memory: peak " + mb(MemoryCount::peakBytes()) + " MB" +
                  (MemoryCount::countsHeap() ? "" : " (GPU only: this build does not count its heap)") + "; now heap " +
                  mb(MemoryCount::heapBytes()) + " MB, GPU " + mb(MemoryCount::gpuBytes()) + " MB");
    }
    WebPage::setOpener(nullptr);
    // Another backend may have been set since; only our own is taken out before it is destroyed.
    if (AudioSystem::backend() == audio_.get()) AudioSystem::setBackend(nullptr);
    audio_.reset();
    // The renderer goes before the context its GL objects live in, then the window, and SDL last.
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool WindowBackend::open(const BackendSettings& s, std::string& error) {
    // Keeps SDL from asking the X11 window manager to suspend compositing for this window; it has
    // to be set before the window is created.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Without a desktop session only the console (KMSDRM) is a display; SDL's offscreen and dummy
    // drivers show nothing, so they count only when asked for by SDL_VIDEODRIVER.
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    const char* x11 = std::getenv("DISPLAY");
    const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
    // The drivers are tried in the order listed, so the console comes second when DISPLAY is set.
    // With Wayland present or a driver chosen, the choice is left to SDL.
    if (!driverChosen && !wayland && !kWebBuild) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11,KMSDRM" : "KMSDRM");
    // The advice to run headless is given only when no display was named at all; otherwise the
    // actual reason is more useful.
    auto noDisplay = [&](const std::string& why) {
        if (!x11 && !wayland && !driverChosen)
            return std::string(
                "no display available (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless or under xvfb-run");
        return "no display available: " + why;
    };
    // SDL's events open the one library its start-up loads; the GL driver then loads beside the
    // video's connection to the display, without waiting on the loader's lock.
    const bool eventsStarted = SDL_Init(SDL_INIT_EVENTS) == 0;
    // Recorded from the events start alone: even if video fails below, the destructor must still
    // call SDL_Quit().
    sdlStarted_ = eventsStarted;
    // Started only when X11 is the driver expected. getenv cannot return null in the comparison,
    // as driverChosen is true there.
    if (eventsStarted && x11 && !wayland && (!driverChosen || !std::strcmp(std::getenv("SDL_VIDEODRIVER"), "x11")))
        driverWarmup_.start();
    if (!eventsStarted || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error =
            noDisplay(x11 && !wayland && !driverChosen ? std::string("cannot reach display ") + x11 : SDL_GetError());
        return false;
    }
    mouse_ = mousePathFromHints();
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL can start successfully on a driver that shows nothing; unless it was asked for, that
    // counts as having no display.
    if (!driverChosen && driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"))) {
        error = noDisplay(std::string("cannot reach display ") + (x11 ? x11 : "(wayland)"));
        return false;
    }
    const bool gles = s.gles || kPhoneBuild || kWebBuild;
    // These attributes take part in choosing the window's pixel format and the context, so they
    // come before both are created. The version is ES 3.0 or desktop 3.3 core.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // used when drawing without multisampling
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // With high DPI allowed, the drawable can have more pixels than the window has units, which is
    // why geometry() reads both sizes.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Opening the window loads the GL library, the context the driver (whose start allocates).
    {
        // The braces end this object's life right after the call, so that it spans nothing else.
        const MemoryCount::DriverCall driver;
        window_ = SDL_CreateWindow("Discup", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    }
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    {
        const MemoryCount::DriverCall driver;
        context_ = SDL_GL_CreateContext(window_);
    }
    if (!context_) {
        error = std::string("cannot create an ") + (gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                " context: " + SDL_GetError();
        return false;
    }
    driverWarmup_.finish();
    SDL_GL_MakeCurrent(window_, context_);
    // glGetString can return null, from which a std::string must not be built.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::info(std::string("GL context: ") + (version ? version : "unknown"));
    uncapped_ = envFlag("DISCUP_NO_VSYNC");
    // An interval of 1 makes the swap wait for the display's refresh, 0 does not wait.
    SDL_GL_SetSwapInterval(uncapped_ ? 0 : 1);

    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->open(DISCUP_FONT_PATH, error)) return false;
    const WindowGeometry g = geometry();
    Screen::layOut(g.drawableWidth, g.drawableHeight);
    // Without this, pumpEvents() would see the window and Screen disagree and switch the mode
    // back.
    Screen::setFullscreen(s.fullscreen);

    audio_ = std::make_unique<SdlAudio>();
    std::string reason;
    // Missing sound does not fail open(): the object stays, but audio() then returns null.
    audioActive_ = audio_->open(reason);
    if (!audioActive_) Log::info("No audio device (" + reason + "); playing silently");

    WebPage::setOpener([](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; });
    shots_ = s.screenshots;
    // frameShown() looks only at the front, so the earliest must be first; requests for the same
    // time keep their order.
    std::stable_sort(shots_.begin(), shots_.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    return true;
}

WindowGeometry WindowBackend::geometry() const {
    WindowGeometry g;
    SDL_GetWindowSize(window_, &g.windowWidth, &g.windowHeight);
    SDL_GL_GetDrawableSize(window_, &g.drawableWidth, &g.drawableHeight);
    g.originX = Screen::originX();
    g.originY = Screen::originY();
    return g;
}

void WindowBackend::applyFullscreen(bool on) {
    const bool wasFullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Remembered only when going from windowed to fullscreen; a repeated call while fullscreen
    // would store the screen's size instead. The desktop flag includes the plain fullscreen bit,
    // so the test matches both modes.
    if (on && !wasFullscreen) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // On X11, leaving fullscreen can bring no size event and leave SDL reporting the fullscreen
    // size, so the picture stays scaled for the screen until the next resize: ask for the old
    // windowed size again, which SDL then reports (and the frame loop follows).
    if (!on && wasFullscreen && windowedWidth_ > 0 && windowedHeight_ > 0)
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    // Both sides now agree, so the check in pumpEvents() does not switch again.
    Screen::setFullscreen(on);
}

void WindowBackend::pumpEvents() {
#ifdef __EMSCRIPTEN__
    // The canvas fills the browser's window and follows its size and orientation.
    if (!Screen::fullscreen()) {
        int w = 0, h = 0, now = 0, nowH = 0;
        browserWindowSize(w, h);
        SDL_GetWindowSize(window_, &now, &nowH);
        if (w > 0 && h > 0 && (w != now || h != nowH)) SDL_SetWindowSize(window_, w, h);
    }
#endif
    // One geometry serves all the events waiting now; size changes are picked up after the loop.
    const WindowGeometry g = geometry();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (feedSdlEvent(e, g, InputState::get(), mouse_)) {
            case WindowRequest::Quit:
                Application::quit();
                break;
            case WindowRequest::ToggleFullscreen:
                applyFullscreen(!Screen::fullscreen());
                break;
            case WindowRequest::Background:
                Application::setInBackground(true);
                break;
            case WindowRequest::Foreground:
                Application::setInBackground(false);
                break;
            // Nothing to do here, because the size is compared with Screen's once the queue is
            // empty.
            case WindowRequest::Resized:
            case WindowRequest::None:
                break;
        }
    }
    // The game may ask for fullscreen through Screen too; follow it.
    const bool isFullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (isFullscreen != Screen::fullscreen()) applyFullscreen(Screen::fullscreen());
    // Read again, since a fullscreen switch above may have changed the size. The layout is redone
    // only when the drawable differs.
    const WindowGeometry now = geometry();
    if (now.drawableWidth != Screen::windowWidth() || now.drawableHeight != Screen::windowHeight())
        Screen::layOut(now.drawableWidth, now.drawableHeight);
    // Silent while out of sight, whatever the game's own volume.
    if (audio_) audio_->setMasterVolume(Application::inBackground() ? 0.0f : AudioListener::volume());
}

// Valid only after open() has set frequency_.
double WindowBackend::seconds() const { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency_; }

double WindowBackend::nextFrameSeconds() {
    const int fps = Time::targetFrameRate();
    // A target of 0 or less means no limit of our own; 60 then only gives the first frame its
    // nominal length.
    const double frame = 1.0 / (fps > 0 ? fps : 60);
    // There is no earlier frame to measure from, so the time spent loading does not show up as one
    // huge step.
    if (firstFrame_) {
        firstFrame_ = false;
        lastFrame_ = SDL_GetPerformanceCounter();
        return frame;
    }
    const double last = static_cast<double>(lastFrame_) / frequency_;
    // A browser calls each frame when it is due; waiting here would only stall its page.
    if (!uncapped_ && fps > 0 && !kWebBuild) {
        const double due = last + frame;
        for (double t = seconds(); t < due; t = seconds()) {
            const double left = due - t;
            // A sleep may overrun, so it stops 1 ms short and the rest is spent polling the clock.
            // With 10 ms left it sleeps 9, and the remaining millisecond is below the 2 ms limit
            // for sleeping again.
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        }
    }
    const std::uint64_t nowCount = SDL_GetPerformanceCounter();
    // The counts are subtracted as integers before the division, which keeps full precision. The
    // result includes any overrun, and the next frame is due from this moment, so a late frame is
    // not made up for.
    const double dt = static_cast<double>(nowCount - lastFrame_) / frequency_;
    lastFrame_ = nowCount;
    if (uncapped_) frameTimes_.push_back(static_cast<float>(dt * 1000.0));
    return dt;
}

void WindowBackend::takeScreenshot(const std::string& file) {
    // The whole window, bands and insets included.
    const int w = Screen::windowWidth(), h = Screen::windowHeight();
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<std::uint8_t> rgba(pixels * 4);
    // Reads the window's own back buffer, which holds the finished frame only until the swap;
    // afterwards its contents are undefined.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // RGBA bytes are the one read format that OpenGL ES guarantees.
    {
        const MemoryCount::DriverCall driver;
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    // Alpha is dropped. glReadPixels delivers the bottom row first, the order the PNG writer is
    // given.
    std::vector<std::uint8_t> rgb(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
    if (!writePngBottomUp(file, w, h, rgb)) {
        runError_ = "cannot write screenshot " + file;
        return;
    }
    Log::info("Screenshot saved: " + file);
}

void WindowBackend::frameShown(double now) {
    // The tiny margin lets a time that rounding left just under the mark count as reached. Several
    // shots due at once are all taken from this same frame.
    while (!shots_.empty() && now + 1e-9 >= shots_.front().at) {
        takeScreenshot(shots_.front().file);
        // Removed even if writing failed, so the destructor does not also report it as not taken.
        // A failure stops the loop and leaves its reason in runError_.
        shots_.erase(shots_.begin());
        if (!runError_.empty()) break;
    }
    {
        const MemoryCount::DriverCall driver;
        SDL_GL_SwapWindow(window_);
    }
    if (!firstShown_) {
        firstShown_ = true;
        Log::info("First frame shown after " + twoDecimals(Time::secondsSinceProcessStart()) + " s");
    }
}

RenderBackend* WindowBackend::renderer() { return renderer_.get(); }

AudioBackend* WindowBackend::audio() { return audioActive_ ? audio_.get() : nullptr; }

}  // namespace discup
