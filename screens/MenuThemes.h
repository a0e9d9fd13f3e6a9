#pragma once
// The menus' view of the theme table: a menu theme is a row of kThemes (state/Themes.h).
#include "state/Themes.h"

namespace discup {

using MenuTheme = Theme;
inline constexpr const std::array<Theme, 4>& kMenuThemes = kThemes;

}  // namespace discup
