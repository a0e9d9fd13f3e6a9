#pragma once
// A slowly wandering random value in -1..1: random targets joined by smooth steps, a new
// target `rate` times a second. For swells, vibrato drift and rattles.
#include "content/Rng.h"

namespace discup::content {

class Wander {
public:
    Wander(std::uint64_t seed, float rate, float sampleRate)
        : rng_(seed), step_(rate / sampleRate), from_(rng_.bipolar()), to_(rng_.bipolar()) {}

    float next() {
        phase_ += step_;
        if (phase_ >= 1.0f) {
            phase_ -= 1.0f;
            from_ = to_;
            to_ = rng_.bipolar();
        }
        const float s = phase_ * phase_ * (3.0f - 2.0f * phase_);
        return from_ + (to_ - from_) * s;
    }

private:
    Rng rng_;
    float step_, phase_ = 0.0f, from_, to_;
};

}  // namespace discup::content
