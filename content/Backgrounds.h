#pragma once
// Full-screen menu backgrounds, 1024x576 and opaque: the pictures "bg-egypt", "bg-mexico",
// "bg-world" and "bg-worldcuptow", which the themes name (state/Themes.h, ThemeLook::background).
#include "content/Image.h"

namespace discup::content {

// Background picture `index`: 0 egypt, 1 mexico, 2 world, 3 worldcuptow; wraps.
Image makeBackground(int index);

}  // namespace discup::content
