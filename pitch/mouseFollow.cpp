/*
 * Turns a screen point into a world point through the main camera and places this object there,
 * skipping the work while nothing it depends on has changed.
 */
#include "pitch/mouseFollow.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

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
    if (!cam) return false;
    const Transform& view = cam->transform();
    Seen now{cam,
             pointer,
             view.position(),
             view.rotation(),
             cam->orthographic,
             cam->orthographicSize,
             cam->fieldOfView,
             Screen::width(),
             Screen::height(),
             zOffset,
             transform().position()};
    // The marker's own position is part of the comparison, so if something else moves it, it is
    // placed again.
    if (now == seen_) return true;
    tmpPosition = cam->screenToWorldPoint({pointer.x, pointer.y, 10.0f});
    transform().setPosition({tmpPosition.x, tmpPosition.y, zOffset});
    // Read back after the move, so the next call compares against what the transform really
    // reports.
    now.placed = transform().position();
    seen_ = now;
    return true;
}

}  // namespace discup
