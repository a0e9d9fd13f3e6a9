#pragma once
// The one frame loop. A frame, given its real length:
//   1. time: the game step is min(real, 1/3 s) × time scale; scene time stays 0 in a scene's
//      first frame and grows by the game step after that;
//   2. the outside services' due callbacks (ServiceLoop, LocalAds);
//   3. start() of components that have not started;
//   4. fixed steps of fixedDeltaTime from an accumulator of game time: fixedUpdate, the physics
//      step, then contact and trigger callbacks;
//   5. update(); 6. routines that are due; 7. lateUpdate(); 8. render;
//   9. objects whose destroy time came are removed; 10. a scene load asked for is carried out.
// Input for a frame is fed into InputState before frame() is called.
namespace discup {

class RenderBackend;

class Engine {
public:
    // Resets time, input and the quit flag for a new run.
    Engine();
    ~Engine();

    // Runs one frame of `realSeconds` of real time.
    void frame(double realSeconds);

    void setRenderBackend(RenderBackend* backend) { renderer_ = backend; }

private:
    RenderBackend* renderer_ = nullptr;
    bool sceneFirstFrame_ = true;
};

}  // namespace discup
