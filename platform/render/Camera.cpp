/*
 * Turns the camera's fields and its object's transform into view and projection matrices, and
 * converts between world points, pixels and rays. Both directions take the view's size from
 * halfViewHeight(), with its correction for narrow screens, so a drawn point and a picked one
 * agree.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Screen.h"

namespace discup {

Camera* Camera::main() {
    // Found again only after the scene's objects, tags, activity or components changed.
    static std::uint64_t foundAt = 0;
    static Camera* found = nullptr;
    Scene* scene = SceneManager::activeScene();
    if (!scene) return nullptr;
    if (scene->structureVersion() == foundAt) return found;
    found = nullptr;
    for (GameObject* o : scene->findAllWithTag("MainCamera"))
        if (auto* c = o->getComponent<Camera>(); c && c->enabled()) {
            found = c;
            break;
        }
    // Stored even when no camera was found, so a scene without one is not searched again on every
    // call.
    foundAt = scene->structureVersion();
    return found;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

float Camera::viewHeightScale() const { return std::max(1.0f, referenceAspect / aspect()); }

float Camera::halfViewHeight() const {
    if (orthographic) return orthographicSize * viewHeightScale();
    return std::tan(glm::radians(fieldOfView) * 0.5f) * viewHeightScale();
}

glm::mat4 Camera::viewMatrix() const {
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // The object's scale is left out, so scaling the camera's object does not stretch the picture.
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = halfViewHeight(), w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(2.0f * std::atan(halfViewHeight()), aspect(), nearClip, farClip);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // In perspective w is 0 for a point in the camera's own plane; the small value keeps the
    // division finite.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    return glm::vec3((ndc.x + 1.0f) * 0.5f * Screen::width(), (ndc.y + 1.0f) * 0.5f * Screen::height(), view.z);
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    const float nx = screen.x / Screen::width() * 2.0f - 1.0f;
    const float ny = screen.y / Screen::height() * 2.0f - 1.0f;
    glm::vec3 view;
    if (orthographic) {
        const float h = halfViewHeight();
        view = glm::vec3(nx * h * aspect(), ny * h, screen.z);
    } else {
        const float t = halfViewHeight();
        view = glm::vec3(nx * screen.z * t * aspect(), ny * screen.z * t, screen.z);
    }
    return transform().position() + transform().rotation() * view;
}

Ray Camera::screenPointToRay(const glm::vec3& screen) const {
    const glm::vec3 a = screenToWorldPoint(glm::vec3(screen.x, screen.y, nearClip));
    // Two points one unit of depth apart give the direction: parallel to the camera's axis when
    // orthographic, spreading out from the camera in perspective.
    const glm::vec3 b = screenToWorldPoint(glm::vec3(screen.x, screen.y, nearClip + 1.0f));
    return Ray{a, glm::normalize(b - a)};
}

}  // namespace discup
