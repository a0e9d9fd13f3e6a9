#pragma once
// Keeps the pointer marker under the pointer in the plane z = zOffset: the pointer's screen
// position is taken at depth 10 in front of the main camera, which the match camera places on
// that plane.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace discup {

class mouseFollow : public Component {
public:
    float zOffset = -0.5f;
    glm::vec3 tmpPosition{0.0f};  // the pointer's world point this frame

    void start() override;
    void update() override;
    // Puts the marker under the screen point `pointer` (pixels, origin bottom left), as update()
    // does with the pointer's latest position; false without a main camera.
    bool followPoint(glm::vec2 pointer);
};

}  // namespace discup
