#pragma once
// Sound clips by name, with their lengths, for the scene builders.
#include "platform/audio/Audio.h"

namespace discup {

// The clip `name` of the content library, with its length; an unknown name logs an error.
AudioClip clip(const char* name);

}  // namespace discup
