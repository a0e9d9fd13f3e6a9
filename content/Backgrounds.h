#pragma once
// Full-screen menu backgrounds, one per theme, 1024x576 and opaque.
#include "content/Image.h"

namespace discup::content {

// Background for theme `index` (0 egypt, 1 mexico, 2 world, 3 worldcuptow; wraps).
Image makeBackground(int index);

}  // namespace discup::content
