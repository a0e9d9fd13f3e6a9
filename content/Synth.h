#pragma once
// Building blocks shared by the sound generators. Times are in seconds at soundSampleRate.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace discup::content::synth {

inline constexpr float rate = 44100.0f;
inline constexpr float twoPi = 6.28318530718f;

// Gain 0..1 of a note starting at 0 and lasting `length`: linear attack, hold, then a
// smooth release of `release` seconds ending at `length`.
inline float envelope(float t, float attack, float length, float release) {
    if (t < 0.0f || t >= length) return 0.0f;
    float g = attack > 0.0f && t < attack ? t / attack : 1.0f;
    const float untilEnd = length - t;
    if (release > 0.0f && untilEnd < release) {
        const float r = untilEnd / release;
        g *= r * r * (3.0f - 2.0f * r);
    }
    return g;
}

// Scales the samples so the largest magnitude equals peak; silence stays silent.
void normalize(std::span<float> samples, float peak);

// Sawtooth from a phase in cycles (any value), slightly softened; fine for low notes.
float saw(float phase);

// Sawtooth at phase 0..1 advancing dt cycles a sample, with the wrap smoothed (polyBLEP) so
// high notes do not alias.
inline float blepSaw(float phase, float dt) {
    float s = 2.0f * phase - 1.0f;
    if (phase < dt) {
        const float t = phase / dt;
        s -= t + t - t * t - 1.0f;
    } else if (phase > 1.0f - dt) {
        const float t = (phase - 1.0f) / dt;
        s -= t * t + t + t + 1.0f;
    }
    return s;
}

// One hand clap (a few noise bursts then a decay) added into out from sample `start`.
void addClap(std::span<float> out, std::size_t start, float gain, float brightness, std::uint64_t seed);

}  // namespace discup::content::synth

namespace discup::content::synth {

// Adds a short open-air echo (two damped feedback delays) to the samples, `amount` 0..1 wet.
void addRoom(std::span<float> samples, float amount);

}  // namespace discup::content::synth
