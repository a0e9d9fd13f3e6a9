#pragma once
// Keeps the pointer marker under the pointer in the plane z = zOffset: the pointer's screen
// position is taken at depth 10 in front of the main camera, which the match camera places on
// that plane.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace discup {

class Camera;

class mouseFollow : public Component {
public:
    float zOffset = -0.5f;
    glm::vec3 tmpPosition{0.0f};  // the pointer's world point this frame

    void start() override;
    void update() override;
    // Puts the marker under the screen point `pointer` (pixels, origin bottom left), as update()
    // does with the pointer's latest position; false without a main camera.
    bool followPoint(glm::vec2 pointer);

private:
    // What the last world point was worked out from; the same pointer seen by the same camera from
    // the same pose on the same screen gives the same point, which is not worked out again.
    struct Seen {
        const Camera* camera = nullptr;
        glm::vec2 pointer{0.0f};
        glm::vec3 cameraAt{0.0f};
        glm::quat cameraTurn{1.0f, 0.0f, 0.0f, 0.0f};
        bool orthographic = false;
        float size = 0.0f, fieldOfView = 0.0f;
        int width = 0, height = 0;
        float z = 0.0f;
        glm::vec3 placed{0.0f};  // where the marker was put
        bool operator==(const Seen&) const = default;
    };
    Seen seen_;
};

}  // namespace discup
