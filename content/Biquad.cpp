/*
 * Converts a frequency, a q and a sample rate into filter coefficients. The three factories share
 * the same feedback terms and differ only in the feedforward ones; all are divided by a0, which is
 * why process() needs no division.
 */
#include "content/Biquad.h"

#include <algorithm>
#include <cmath>

namespace discup::content {
namespace {

struct Terms {
    float cosW, alpha;
};

Terms terms(float frequency, float q, float sampleRate) {
    // The upper clamp keeps the frequency below half the sample rate: at 44100 Hz it stops at
    // 19845.
    const float w = 2.0f * 3.14159265f * std::clamp(frequency, 10.0f, sampleRate * 0.45f) / sampleRate;
    // The floor on q prevents division by zero.
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}

}  // namespace

Biquad Biquad::lowPass(float cutoff, float q, float sampleRate) {
    const auto [c, a] = terms(cutoff, q, sampleRate);
    const float a0 = 1.0f + a;
    Biquad f;
    f.b0_ = (1.0f - c) * 0.5f / a0;
    f.b1_ = (1.0f - c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0f * c / a0;
    f.a2_ = (1.0f - a) / a0;
    return f;
}

Biquad Biquad::highPass(float cutoff, float q, float sampleRate) {
    const auto [c, a] = terms(cutoff, q, sampleRate);
    const float a0 = 1.0f + a;
    Biquad f;
    f.b0_ = (1.0f + c) * 0.5f / a0;
    f.b1_ = -(1.0f + c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0f * c / a0;
    f.a2_ = (1.0f - a) / a0;
    return f;
}

Biquad Biquad::bandPass(float centre, float q, float sampleRate) {
    const auto [c, a] = terms(centre, q, sampleRate);
    const float a0 = 1.0f + a;
    Biquad f;
    f.b0_ = a / a0;
    f.b1_ = 0.0f;
    f.b2_ = -a / a0;
    f.a1_ = -2.0f * c / a0;
    f.a2_ = (1.0f - a) / a0;
    return f;
}

}  // namespace discup::content
