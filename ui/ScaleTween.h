#pragma once
// One step of the buttons' and badges' scale animations: x and y eased between two scales,
// z left as it is.
#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Easing.h"
#include "platform/core/Transform.h"

namespace discup {

// Sets the x and y scale to from → to at progress `t` (smoothed, clamped to 0..1).
inline void easeScaleXY(Transform& transform, glm::vec2 from, glm::vec2 to, float t) {
    const glm::vec2 xy = glm::mix(from, to, smoothStep(t));
    transform.setLocalScale({xy.x, xy.y, transform.localScale().z});
}

}  // namespace discup
