#pragma once
// Where a frame's pixels go. The window backend draws the scene; headless runs draw nothing.

namespace discup {

class Scene;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void render(Scene& scene) = 0;
};

}  // namespace discup
