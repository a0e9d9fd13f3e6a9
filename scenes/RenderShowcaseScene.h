#pragma once
// A dev scene that shows every kind of thing the renderer draws: lit discs with shadows, a ball
// with its trail, see-through rings, 3D labels in each alignment, screen text and a drop-down.

namespace discup {

class Scene;

void buildRenderShowcaseScene(Scene& scene);

}  // namespace discup
