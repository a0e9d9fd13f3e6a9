#pragma once
// Sound clips by name, with their lengths, for the scene builders.
#include "platform/audio/Audio.h"

namespace discup {

// The clip `name` of the content library; clips it does not know get a length of 1 s.
AudioClip clip(const char* name);

}  // namespace discup
