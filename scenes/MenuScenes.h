#pragma once
// The main menu and the four themed menus.
#include <cstddef>

namespace discup {

class Scene;
void buildMainMenu(Scene& scene);
// theme: row of kMenuThemes.
void buildThemedMenu(Scene& scene, std::size_t theme);

}  // namespace discup
