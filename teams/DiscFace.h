#pragma once
#include "platform/core/GameObject.h"
#include "platform/render/Renderers.h"

namespace discup {

// The renderer that shows a disc's flag: the disc's own, or its first child's; null when none.
inline MeshRenderer* discFace(GameObject& disc) {
    if (auto* r = disc.getComponent<MeshRenderer>()) return r;
    for (Transform* child : disc.transform().children())
        if (auto* r = child->gameObject().getComponent<MeshRenderer>()) return r;
    return nullptr;
}

}  // namespace discup
