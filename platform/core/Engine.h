#pragma once
// The one frame loop. A frame, given its real length:
//   1. time: the game step is min(real, 1/3 s) × time scale; scene time stays 0 in a scene's
//      first frame and grows by the game step after that;
//   2. start() of components that have not started;
//   3. fixed steps of fixedDeltaTime from an accumulator of game time: fixedUpdate, the physics
//      step, then contact and trigger callbacks;
//   4. update(); 5. routines that are due; 6. lateUpdate(); 7. render;
//   8. objects whose destroy time came are removed; 9. a scene load asked for is carried out.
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
