#pragma once
// The four menu themes: their colours and the background picture that goes with each.
#include <glm/glm.hpp>

namespace discup::content {

struct Theme {
    const char* name;  // also the background texture name, "bg-" + name
    glm::vec4 primary, secondary, accent, text;
};

inline constexpr int themeCount = 4;

// Theme `index` in the order egypt, mexico, world, worldcuptow; out-of-range indices wrap.
const Theme& theme(int index);

}  // namespace discup::content
