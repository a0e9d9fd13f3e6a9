/*
 * Synthesizes crowd audio by layering filtered noise, detuned sawtooth voices and, for chants,
 * bursts of claps. Both entry points pick a constant shape by variant, add noise straight into the
 * output, and build the voices in a separate buffer so that the vowel filter colours them alone.
 * The layers are then mixed under a loudness curve, and room sound goes on last, over the finished
 * mix. Random draws come from generators seeded by the shape, so the order of draws is part of the
 * sound.
 */
#include "content/Crowd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "content/Biquad.h"
#include "content/Rng.h"
#include "content/Synth.h"
#include "content/Wander.h"

namespace discup::content {
namespace {

using synth::rate;
using synth::twoPi;

struct CheerShape {
    std::uint64_t seed;
    float peakTime;    // seconds until the roar is at its loudest
    float swellRate;   // swells per second
    float brightness;  // scales the noise band centres
    float voicePitch;  // centre of the shouting voices, Hz
};

constexpr CheerShape cheers[cheerCount] = {
    {11, 0.7f, 0.9f, 1.0f, 330.0f},
    {23, 1.1f, 0.6f, 0.85f, 280.0f},
    {37, 0.45f, 1.3f, 1.15f, 380.0f},
};

struct Note {
    float beat, beats;  // start and length in beats within the phrase
    int semitone;       // above the chant's root
};

struct Clap {
    float beat;
};

// One chant's tempo, pitch and rhythm. The spans point at the constexpr arrays below and own
// nothing. phraseBeats sets where the phrase repeats, so it has to cover the last note: tune2 ends
// with a note from beat 6 to beat 9, and its phrase is 9 beats long.
struct ChantShape {
    float bpm;
    float root;  // Hz
    float phraseBeats;
    std::span<const Note> notes;
    std::span<const Clap> claps;
    std::uint64_t seed;
};

constexpr Note tune0[] = {{0, 1, 0},    {1, 1, 0},       {2, 1, 0}, {3, 0.5f, 2}, {3.5f, 0.5f, 4},
                          {4, 1.5f, 5}, {5.5f, 0.5f, 4}, {6, 1, 2}, {7, 1, 0}};
constexpr Clap claps0[] = {{0}, {1}, {2}, {4}, {5}, {6}};
constexpr Note tune1[] = {{0, 1.5f, 7}, {1.5f, 0.5f, 7}, {2, 0.5f, 9},    {2.5f, 0.5f, 7},
                          {3, 1, 4},    {4, 1.5f, 5},    {5.5f, 0.5f, 4}, {6, 2, 0}};
constexpr Clap claps1[] = {{0}, {0.5f}, {1.5f}, {2}, {3}, {4}, {4.5f}, {5.5f}, {6}, {7}};
constexpr Note tune2[] = {{0, 2, 0},         {2, 1, 3},         {3, 1, 5}, {4, 0.67f, 7},
                          {4.67f, 0.67f, 5}, {5.33f, 0.67f, 3}, {6, 3, 0}};
constexpr Clap claps2[] = {{0}, {0.67f}, {1.33f}, {2}, {3}, {4}, {6}, {6.67f}, {7.33f}, {8}};
constexpr Note tune3[] = {{0, 0.75f, 5},   {1, 0.75f, 5}, {2, 0.75f, 5},   {3, 0.5f, 7},
                          {3.5f, 1.5f, 9}, {6, 0.5f, 7},  {6.5f, 0.5f, 5}, {7, 1, 2}};
constexpr Clap claps3[] = {{4.5f}, {5}, {5.5f}, {8}, {8.5f}, {9}, {9.5f}};

const ChantShape chants[chantCount] = {
    {120, 207.7f, 8, tune0, claps0, 51},
    {132, 196.0f, 8, tune1, claps1, 63},
    {104, 220.0f, 9, tune2, claps2, 77},
    {140, 185.0f, 10, tune3, claps3, 89},
};

// Noise through a bank of bands whose levels wander independently: a crowd's hubbub.
void addCrowdNoise(std::span<float> out, std::uint64_t seed, float brightness, float gain, float swellRate) {
    constexpr float centres[] = {280.0f, 560.0f, 1000.0f, 1800.0f, 3200.0f};
    constexpr float weights[] = {0.9f, 1.0f, 0.8f, 0.5f, 0.25f};
    Rng rng(seed);
    std::vector<Biquad> bands;
    std::vector<Wander> levels;
    for (std::size_t b = 0; b < std::size(centres); ++b) {
        bands.push_back(Biquad::bandPass(centres[b] * brightness, 1.2f, rate));
        // Each band gets its own seed and a faster wander than the one below it, from 2 to 6 times
        // swellRate, so the levels do not move together.
        levels.emplace_back(seed * 7 + b, swellRate * (2.0f + static_cast<float>(b)), rate);
    }
    for (float& s : out) {
        // One noise sample feeds all the bands, which differ in filter and level.
        const float n = rng.bipolar();
        float acc = 0.0f;
        for (std::size_t b = 0; b < bands.size(); ++b)
            acc += weights[b] * (0.75f + 0.25f * levels[b].next()) * bands[b].process(n);
        // Adds to what out already holds, so the buffer must start at zero if the noise is to
        // stand alone.
        s += gain * acc;
    }
}

// Adds the "oh" vowel colour: two strong formants and a weak third over a little dry signal.
void applyVowel(std::span<float> samples, float f1, float f2, float f3) {
    Biquad a = Biquad::bandPass(f1, 4.0f, rate), b = Biquad::bandPass(f2, 5.0f, rate),
           c = Biquad::bandPass(f3, 7.0f, rate);
    Biquad dry = Biquad::lowPass(1200.0f, 0.7f, rate);
    for (float& s : samples) s = a.process(s) + 0.55f * b.process(s) + 0.12f * c.process(s) + 0.15f * dry.process(s);
}

// One sung note of one voice, added into out: sawtooth with a scoop into pitch and vibrato.
void addSungNote(std::span<float> out, float start, float length, float frequency, float gain, Rng& rng) {
    const float vibRate = rng.range(4.5f, 6.2f), vibDepth = rng.range(0.003f, 0.008f), vibPhase = rng.uniform();
    // Timing jitter can put a note slightly before zero. Clamping protects the unsigned
    // conversion, while t below still counts from the true start, so a note at -0.01 s enters its
    // envelope 0.01 s in.
    const std::size_t s0 = static_cast<std::size_t>(std::max(start, 0.0f) * rate);
    const std::size_t s1 = std::min(out.size(), static_cast<std::size_t>((start + length) * rate));
    // Vibrato from a rotating phasor, the scoop from a per-sample decay: no transcendentals per sample.
    const float w = twoPi * vibRate / rate;
    // Rotating (vc, vs) by this fixed angle advances the vibrato by one sample. The loop keeps the
    // new cosine in nc because the sine update still needs the old one.
    const float cw = std::cos(w), sw = std::sin(w);
    float vc = std::cos(twoPi * vibPhase), vs = std::sin(twoPi * vibPhase);
    // The note starts 3 percent flat and closes in on its pitch with a 50 ms time constant, so
    // about 1.1 percent is left after 0.05 s.
    float scoop = 0.03f;
    const float scoopDecay = std::exp(-1.0f / (0.05f * rate));
    float phase = rng.uniform();
    const float step = frequency / rate;
    for (std::size_t i = s0; i < s1; ++i) {
        const float t = static_cast<float>(i) / rate - start;
        const float nc = vc * cw - vs * sw;
        vs = vs * cw + vc * sw;
        vc = nc;
        scoop *= scoopDecay;
        const float dt = step * (1.0f - scoop) * (1.0f + vibDepth * vs);
        phase += dt;
        // One subtraction is enough as long as the frequency stays below the sample rate, which
        // keeps dt under 1.
        if (phase >= 1.0f) phase -= 1.0f;
        // The final envelope time is capped at 40 percent of the note so that it fits short ones:
        // a 0.23 s note gets 0.092 s instead of 0.12 s.
        out[i] += gain * synth::envelope(t, 0.06f, length, std::min(0.12f, length * 0.4f)) * synth::blepSaw(phase, dt);
    }
}

}  // namespace

void synthCheer(std::span<float> out, int variant) {
    // Wraps any variant into the table, negative ones included: -1 % 3 is -1, plus 3 is 2, the
    // last cheer.
    const CheerShape& c = cheers[((variant % cheerCount) + cheerCount) % cheerCount];
    const float total = static_cast<float>(out.size()) / rate;
    addCrowdNoise(out, c.seed, c.brightness, 1.0f, c.swellRate);

    // Shouting voices rising in pitch with the excitement.
    std::vector<float> voices(out.size(), 0.0f);
    Rng rng(c.seed + 1000);
    for (int v = 0; v < 28; ++v) {
        // The upper bound must not fall below 0.8, so the clip needs at least 1.4 s to suit the
        // latest start of 0.6 s.
        const float start = rng.range(0.0f, 0.6f), length = rng.range(0.8f, total - start);
        // Spreads voices up to 0.6 octave either way; a centre of 330 Hz gives roughly 218 to 500
        // Hz.
        const float f = c.voicePitch * std::pow(2.0f, rng.range(-0.6f, 0.6f));
        const std::size_t s0 = static_cast<std::size_t>(start * rate),
                          s1 = std::min(out.size(), static_cast<std::size_t>((start + length) * rate));
        float phase = rng.uniform(), rise = 0.18f;
        const float riseDecay = std::exp(-1.0f / (0.5f * rate));
        for (std::size_t i = s0; i < s1; ++i) {
            const float t = static_cast<float>(i) / rate - start;
            rise *= riseDecay;
            // Starts at 1.0 and climbs toward 1.18 as rise decays, then sags by 0.08 per second
            // over the last 40 percent of the shout.
            const float glide = 1.18f - rise - 0.08f * std::max(t - length * 0.6f, 0.0f);
            const float dt = f * glide / rate;
            phase += dt;
            if (phase >= 1.0f) phase -= 1.0f;
            voices[i] += synth::envelope(t, 0.15f, length, length * 0.4f) * synth::blepSaw(phase, dt);
        }
    }
    applyVowel(voices, 750.0f, 1150.0f, 2600.0f);

    Wander swell(c.seed + 5, c.swellRate, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // A quarter sine from 0.25 up to 1 at peakTime; halfway there it is already about 0.78.
        const float rise =
            t < c.peakTime ? 0.25f + 0.75f * std::sin(0.5f * synth::twoPi * 0.5f * t / c.peakTime) : 1.0f;
        const float fadeStart = c.peakTime + 0.6f;
        // The time constant is 35 percent of what remains after fadeStart, so about 6 percent is
        // left at the end whatever the clip length. The divisor stays positive because this branch
        // needs a sample at or beyond fadeStart.
        const float fade = t < fadeStart ? 1.0f : std::exp(-(t - fadeStart) / ((total - fadeStart) * 0.35f));
        const float gain = rise * fade * (0.85f + 0.15f * swell.next()) * synth::envelope(t, 0.02f, total, 0.3f);
        out[i] = gain * (out[i] + 0.08f * voices[i]);
    }
    synth::addRoom(out, 0.35f);
}

void synthChant(std::span<float> out, int variant) {
    const ChantShape& c = chants[((variant % chantCount) + chantCount) % chantCount];
    const float total = static_cast<float>(out.size()) / rate;
    const float beat = 60.0f / c.bpm, phrase = c.phraseBeats * beat;
    constexpr int voiceCount = 18;

    std::vector<float> choir(out.size(), 0.0f);
    // Voices and claps draw from this one generator in turn, so changing the voice count or a tune
    // also changes the claps.
    Rng rng(c.seed);
    for (int v = 0; v < voiceCount; ++v) {
        // Up to 18 cents either way, about 1 percent in frequency, keeps the voices from fusing
        // into one.
        const float detune = std::pow(2.0f, rng.range(-18.0f, 18.0f) / 1200.0f);
        const float octave = (v % 3 == 0) ? 0.5f : 1.0f;
        const float gain = rng.range(0.6f, 1.0f), lag = rng.range(0.0f, 0.04f);
        for (float p0 = 0.0f; p0 < total; p0 += phrase) {
            for (const Note& n : c.notes) {
                const float start = p0 + n.beat * beat + lag + rng.range(-0.02f, 0.02f);
                // Stopping here relies on notes being listed by rising beat, with gaps far wider
                // than the 0.02 s jitter.
                if (start >= total) break;
                const float f = c.root * octave * detune * std::pow(2.0f, static_cast<float>(n.semitone) / 12.0f);
                // Singing 92 percent of the written length leaves a gap between repeated pitches:
                // one beat at 120 bpm sounds for 0.46 s of 0.5 s.
                addSungNote(choir, start, n.beats * beat * 0.92f, f, gain, rng);
            }
        }
    }
    applyVowel(choir, 450.0f, 800.0f, 2830.0f);

    std::vector<float> claps(out.size(), 0.0f);
    for (float p0 = 0.0f; p0 < total; p0 += phrase) {
        for (const Clap& cl : c.claps) {
            for (int k = 0; k < 14; ++k) {
                const float t = p0 + cl.beat * beat + rng.range(-0.014f, 0.014f);
                // Jitter can move a clap on beat 0 below zero, which must not reach the unsigned
                // conversion, and the last phrase may run past the clip.
                if (t < 0.0f || t >= total) continue;
                synth::addClap(claps, static_cast<std::size_t>(t * rate), rng.range(0.5f, 1.0f), rng.uniform(),
                               rng.next());
            }
        }
    }

    addCrowdNoise(out, c.seed + 3, 0.9f, 0.25f, 0.5f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        out[i] = (out[i] + 0.16f * choir[i] + 0.22f * claps[i]) * synth::envelope(t, 0.15f, total, 0.5f);
    }
    synth::addRoom(out, 0.3f);
}

}  // namespace discup::content
