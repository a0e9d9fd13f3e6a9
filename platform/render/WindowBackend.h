#pragma once
// The SDL window backend: a resizable, HiDPI-aware window with an OpenGL 3.3 core context,
// vsync plus a frame cap at Time::targetFrameRate(), SDL events into InputState, the GL
// renderer, SDL audio and PNG screenshots of the frames shown at the asked times.
// DISCUP_NO_VSYNC=1 in the environment turns vsync and the cap off and logs frame statistics at
// the end (for benchmarks).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/input/SdlInput.h"
#include "platform/render/GlDriverWarmup.h"

struct SDL_Window;

namespace discup {

class GlRenderer;
class SdlAudio;

class WindowBackend : public Backend {
public:
    WindowBackend();
    ~WindowBackend() override;

    bool open(const BackendSettings& settings, std::string& error) override;
    void pumpEvents() override;
    double nextFrameSeconds() override;
    void frameShown(double now) override;
    RenderBackend* renderer() override;
    AudioBackend* audio() override;
    std::string runError() const override { return runError_; }

private:
    WindowGeometry geometry() const;
    void applyFullscreen(bool on);
    void takeScreenshot(const std::string& file);
    double seconds() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdlStarted_ = false;      // SDL_Quit() is owed
    GlDriverWarmup driverWarmup_;  // loading the GL driver while SDL reaches the display
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    bool audioActive_ = false;
    std::vector<BackendSettings::Shot> shots_;  // not yet taken, in time order
    std::string runError_;
    bool uncapped_ = false;
    MousePath mouse_ = MousePath::Mouse;  // from SDL's hints, once SDL is started
    bool firstFrame_ = true;
    bool firstShown_ = false;
    std::uint64_t lastFrame_ = 0;
    double frequency_ = 1.0;
    std::vector<float> frameTimes_;               // milliseconds, kept when uncapped
    int windowedWidth_ = 0, windowedHeight_ = 0;  // the window's size before it went fullscreen
};

}  // namespace discup
