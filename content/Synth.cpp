/*
 * Routines that work on a caller's sample buffer, plus the low-note waveform. addClap and addRoom
 * add to what the buffer already holds and can raise its peak, so a peak set by normalize holds
 * only if it runs after them. The buffer never grows, so a clap or echo is cut off at its end.
 */
#include "content/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/Biquad.h"
#include "content/Rng.h"

namespace discup::content::synth {

void normalize(std::span<float> samples, float peak) {
    float most = 0.0f;
    for (float s : samples) most = std::max(most, std::abs(s));
    // Silent or empty input leaves here, before the division by zero below.
    if (most <= 0.0f) return;
    const float k = peak / most;
    for (float& s : samples) s *= k;
}

float saw(float phase) {
    // floor, unlike truncation, also brings negative phases into 0..1: -0.25 becomes 0.75.
    const float p = phase - std::floor(phase);
    return 2.0f * p - 1.0f - 0.15f * std::sin(twoPi * p);
}

void addClap(std::span<float> out, std::size_t start, float gain, float brightness, std::uint64_t seed) {
    Rng rng(seed);
    Biquad band = Biquad::bandPass(900.0f + 1400.0f * brightness, 1.1f, rate);
    Biquad low = Biquad::highPass(400.0f, 0.7f, rate);
    const std::size_t length = static_cast<std::size_t>(0.09f * rate);
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // Three quick bursts 9 ms apart, then the room tail.
        float e = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float tk = t - 0.009f * static_cast<float>(k);
            if (tk >= 0.0f) e = std::max(e, std::exp(-tk / 0.0025f));
        }
        // The tail joins with the third burst at 18 ms, holds 0.55 until 20 ms, then fades. Taking
        // the larger value instead of a sum keeps the envelope at 1 or below.
        e = std::max(e, 0.55f * std::exp(-std::max(t - 0.02f, 0.0f) / 0.02f) * (t > 0.018f ? 1.0f : 0.0f));
        out[start + i] += gain * e * low.process(band.process(rng.bipolar()));
    }
}

}  // namespace discup::content::synth

namespace discup::content::synth {

void addRoom(std::span<float> samples, float amount) {
    struct Echo {
        float delay, feedback;
    };
    constexpr Echo echoes[] = {{0.061f, 0.38f}, {0.089f, 0.33f}, {0.127f, 0.25f}};
    std::vector<float> wet(samples.size(), 0.0f);
    for (const Echo& e : echoes) {
        const std::size_t d = static_cast<std::size_t>(e.delay * rate);
        std::vector<float> line(samples.size(), 0.0f);
        Biquad damp = Biquad::lowPass(2500.0f, 0.7f, rate);
        // Starting at d keeps i - d from wrapping below zero. At 0.061 s, d is 2690 samples, and a
        // clip no longer than that gets nothing from this echo.
        for (std::size_t i = d; i < samples.size(); ++i)
            line[i] = damp.process(samples[i - d] + e.feedback * line[i - d]);
        for (std::size_t i = 0; i < samples.size(); ++i) wet[i] += line[i];
    }
    // The samples change only here, so each echo above was fed the dry sound.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += amount * wet[i] / 3.0f;
}

}  // namespace discup::content::synth
