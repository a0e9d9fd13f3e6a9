/*
 * Projects a screen point into the world and keeps only its x and y, so the marker's z stays
 * pinned to zOffset.
 */
#include "pitch/mouseFollow.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace discup {

void mouseFollow::start() {
    const glm::vec3 p = transform().position();
    transform().setPosition({p.x, p.y, zOffset});
}

void mouseFollow::update() {
    const glm::vec3 pointer = Input::mousePosition();
    followPoint({pointer.x, pointer.y});
}

bool mouseFollow::followPoint(glm::vec2 pointer) {
    Camera* cam = Camera::main();
    // Without a camera the marker keeps its last position.
    if (!cam) return false;
    tmpPosition = cam->screenToWorldPoint({pointer.x, pointer.y, 10.0f});
    transform().setPosition({tmpPosition.x, tmpPosition.y, zOffset});
    return true;
}

}  // namespace discup
