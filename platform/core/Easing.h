#pragma once
// The one easing curve of the game: s = 3u² − 2u³ with u clamped to [0, 1].
#include <algorithm>

namespace discup {

inline float smoothStep(float u) {
    const float c = std::clamp(u, 0.0f, 1.0f);
    return c * c * (3.0f - 2.0f * c);
}

}  // namespace discup
