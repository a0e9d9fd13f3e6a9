#pragma once
// Every clip the game plays, synthesized by name. The same name always gives the same samples.
#include <string>
#include <string_view>
#include <vector>

#include "content/Sound.h"

namespace discup::content {

inline constexpr int soundSampleRate = 44100;

// Returns the synthesized sound for a clip name; an unknown name gives 0.1 s of silence.
Sound makeSound(std::string_view name);

// Length in seconds of makeSound(name), without synthesizing it: exactly
// samples.size() / sampleRate computed in float.
float soundLength(std::string_view name);

// Every clip name makeSound knows, in a stable order.
const std::vector<std::string>& soundNames();

// True when makeSound knows the name.
bool hasSound(std::string_view name);

}  // namespace discup::content
