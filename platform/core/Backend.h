#pragma once
// The sources of time and input and the sinks of pixels and sound of one run. The headless one
// steps time by a fixed frame and takes input only from a script; the window one reads the
// clock and SDL events and draws and sounds the scene.
#include <memory>
#include <string>
#include <vector>

namespace discup {

class RenderBackend;
class AudioBackend;

struct BackendSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool gles = false;  // window: an OpenGL ES 3.0 context instead of desktop GL 3.3 core
    int fps = 60;       // headless frame rate; the window's frame cap is the target frame rate
    struct Shot {
        double at;
        std::string file;
    };
    std::vector<Shot> screenshots;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Opens what the run needs; false with a one-line reason when it cannot.
    virtual bool open(const BackendSettings& settings, std::string& error) = 0;
    // Feeds this frame's events into InputState (and may ask to quit).
    virtual void pumpEvents() = 0;
    // Real seconds the coming frame stands for (waits for the frame cap in a window).
    virtual double nextFrameSeconds() = 0;
    // After a frame was drawn; `now` is real seconds since start (screenshots are taken here).
    virtual void frameShown(double now) = 0;
    virtual RenderBackend* renderer() = 0;
    virtual AudioBackend* audio() = 0;
    // One-line reason of a failure met while running (a screenshot that could not be written).
    virtual std::string runError() const { return {}; }
};

class HeadlessBackend : public Backend {
public:
    bool open(const BackendSettings& s, std::string&) override {
        frame_ = 1.0 / s.fps;
        return true;
    }
    void pumpEvents() override {}
    double nextFrameSeconds() override { return frame_; }
    void frameShown(double) override {}
    RenderBackend* renderer() override { return nullptr; }
    AudioBackend* audio() override { return nullptr; }

private:
    double frame_ = 1.0 / 60.0;
};

// The SDL window backend; null when it cannot be made, with the one-line reason in whyNot.
std::unique_ptr<Backend> makeWindowBackend(std::string& whyNot);

}  // namespace discup
