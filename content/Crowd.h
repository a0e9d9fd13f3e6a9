#pragma once
// Generators for the crowd: goal cheers and sung chants with claps. Each fills the whole of
// `out` (already sized to the clip) and leaves normalizing to the caller.
#include <span>

namespace discup::content {

inline constexpr int cheerCount = 3;
inline constexpr int chantCount = 4;

// A roar that swells after a goal and fades; variants differ in seed, rise and colour.
void synthCheer(std::span<float> out, int variant);
// A many-voice "oh-oh" chant over claps and crowd noise; each variant its own tune and rhythm.
void synthChant(std::span<float> out, int variant);

}  // namespace discup::content
