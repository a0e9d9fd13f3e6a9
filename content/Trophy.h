#pragma once
// The cup a tournament's champion lifts.
#include "content/Image.h"

namespace discup::content {

// 256x256 gold cup on a dark plinth, clear around it: a bowl whose middle (the point (128, 92)
// of the picture) is left plain for a flag badge to sit on, two handles, a stem and a star on
// the plinth.
Image makeTrophy();

}  // namespace discup::content
