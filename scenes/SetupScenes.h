#pragma once
// The configuration and teams scenes of each theme.
#include <cstddef>

namespace discup {

class Scene;
// theme: row of kMenuThemes.
void buildConfigScene(Scene& scene, std::size_t theme);
void buildTeamsScene(Scene& scene, std::size_t theme);

}  // namespace discup
