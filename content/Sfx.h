#pragma once
// Generators for the short effects: referee whistles, impacts, horn and interface sounds.
// Each fills the whole of `out` (already sized to the clip) and leaves normalizing to the caller.
#include <span>

namespace discup::content {

// One long trilled whistle blast.
void synthWhistleStart(std::span<float> out, int variant);
// Two short blasts then a long one.
void synthWhistleFinish(std::span<float> out, int variant);
// A disc knocking the ball: a short low thud with a click.
void synthBallHit(std::span<float> out, int variant);
// The ball ringing a goal post: inharmonic metallic partials.
void synthPostHit(std::span<float> out, int variant);
// A stadium air horn.
void synthHorn(std::span<float> out, int variant);
// A soft interface click.
void synthTap(std::span<float> out, int variant);
// A handful of coins jingling.
void synthCoins(std::span<float> out, int variant);

}  // namespace discup::content
