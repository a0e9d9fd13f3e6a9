/*
 * Synthesizes each effect sample by sample as tones and filtered noise with separate decays,
 * shaped by an envelope over the clip or its blasts. Tones whose frequency moves add up a phase in
 * cycles, while steady ones can be computed straight from the time. variant only shifts the random
 * seed, so it changes the noise, drift or coin pitches and not the structure. Levels are not held
 * within -1..1, which is why the caller has to normalize.
 */
#include "content/Sfx.h"

#include <algorithm>
#include <cmath>

#include "content/Biquad.h"
#include "content/Rng.h"
#include "content/Synth.h"
#include "content/Wander.h"

namespace discup::content {
namespace {

using synth::rate;
using synth::twoPi;

// Both in seconds, start being counted from the beginning of the clip.
struct Blast {
    float start, length;
};

// Pea whistle: a ~3 kHz tone whose pitch and loudness the rattling pea chops at ~40 Hz, with
// breath noise around the tone.
void whistle(std::span<float> out, std::span<const Blast> blasts, std::uint64_t seed) {
    Rng rng(seed);
    Wander rattleRate(seed + 1, 9.0f, rate), drift(seed + 2, 3.0f, rate);
    Biquad breath = Biquad::bandPass(3100.0f, 3.0f, rate);
    float phase = 0.0f, rattle = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        float env = 0.0f;
        // Taking the maximum keeps overlapping blasts from adding up in loudness.
        for (const Blast& b : blasts) env = std::max(env, synth::envelope(t - b.start, 0.025f, b.length, 0.06f));
        rattle += (38.0f + 8.0f * rattleRate.next()) / rate;
        const float pea = 0.5f + 0.5f * std::sin(twoPi * rattle);
        const float pitch = 2950.0f + 40.0f * drift.next() + 180.0f * pea;
        // The pitch changes on each sample, so its steps are summed; sin(twoPi * pitch * t) would
        // jump, as a 10 Hz change at t = 1 shifts the phase by ten whole cycles.
        phase += pitch / rate;
        const float tone = std::sin(twoPi * phase) + 0.18f * std::sin(2.0f * twoPi * phase);
        // At pea = 1 the tone drops to 0.45 just as pitch and breath noise peak, and at pea = 0 it
        // is back at 1, which makes the trill.
        const float am = 1.0f - 0.55f * pea * pea;
        const float noise = breath.process(rng.bipolar());
        out[i] = env * (tone * am + 0.9f * noise * (0.6f + 0.4f * pea));
    }
}

}  // namespace

void synthWhistleStart(std::span<float> out, int variant) {
    const float total = static_cast<float>(out.size()) / rate;
    const Blast blasts[] = {{0.01f, total - 0.05f}};
    whistle(out, blasts, 100u + static_cast<unsigned>(variant));
}

void synthWhistleFinish(std::span<float> out, int variant) {
    const float total = static_cast<float>(out.size()) / rate;
    // The first two blasts are fixed and the last takes up the rest, so the clip must be longer
    // than 1.15 s. At 2.5 s it runs from 1.1 to 2.45.
    const Blast blasts[] = {{0.01f, 0.36f}, {0.55f, 0.36f}, {1.1f, total - 1.15f}};
    whistle(out, blasts, 200u + static_cast<unsigned>(variant));
}

void synthBallHit(std::span<float> out, int variant) {
    Rng rng(300u + static_cast<unsigned>(variant));
    Biquad click = Biquad::lowPass(2200.0f, 0.8f, rate);
    float phase = 0.0f, knock = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // The thud falls from 235 Hz toward 85 Hz, passing about 140 Hz at 20 ms. By then the snap
        // is down to e^-5 of its start, while the body still has about 0.61.
        phase += (85.0f + 150.0f * std::exp(-t / 0.02f)) / rate;
        knock += 620.0f / rate;
        const float body = std::sin(twoPi * phase) * std::exp(-t / 0.04f);
        const float wood = 0.35f * std::sin(twoPi * knock) * std::exp(-t / 0.012f);
        const float snap = 0.8f * click.process(rng.bipolar()) * std::exp(-t / 0.004f);
        out[i] = (body + wood + snap) * synth::envelope(t, 0.0015f, static_cast<float>(out.size()) / rate, 0.03f);
    }
}

void synthPostHit(std::span<float> out, int variant) {
    // ratio multiplies the base frequency and decay is the time in seconds to fall to 1/e. The
    // first pair, 540 and 543.24 Hz, beats about three times a second.
    struct Partial {
        float ratio, gain, decay;
    };
    // Ratios of a struck tube's bending modes, slightly spread so pairs beat against each other.
    constexpr Partial partials[] = {
        {1.0f, 1.0f, 0.42f},  {1.006f, 0.5f, 0.38f}, {2.76f, 0.7f, 0.26f},  {2.772f, 0.3f, 0.22f},
        {5.40f, 0.5f, 0.15f}, {8.93f, 0.35f, 0.09f}, {13.34f, 0.2f, 0.05f},
    };
    Rng rng(400u + static_cast<unsigned>(variant));
    Biquad strike = Biquad::highPass(2500.0f, 0.7f, rate);
    const float base = 540.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        float s = 0.0f;
        for (const Partial& p : partials) s += p.gain * std::sin(twoPi * base * p.ratio * t) * std::exp(-t / p.decay);
        s += 1.2f * strike.process(rng.bipolar()) * std::exp(-t / 0.003f);
        // The longest partial is still at about 0.24 of its start after 0.6 s, so without this
        // fade at the end the clip would stop with a click.
        out[i] = s * synth::envelope(t, 0.0005f, static_cast<float>(out.size()) / rate, 0.08f);
    }
}

void synthHorn(std::span<float> out, int variant) {
    Biquad tone = Biquad::lowPass(2600.0f, 1.2f, rate);
    Biquad body = Biquad::bandPass(900.0f, 0.9f, rate);
    Wander wobble(500u + static_cast<unsigned>(variant), 6.0f, rate);
    const float total = static_cast<float>(out.size()) / rate;
    float p1 = 0.0f, p2 = 0.0f, p3 = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // The note starts at 333 Hz and rises to 370 Hz with a 50 ms time constant, like a horn
        // coming up to pressure.
        const float bend = 1.0f - 0.1f * std::exp(-t / 0.05f);
        const float f = 370.0f * bend * (1.0f + 0.003f * wobble.next());
        p1 += f / rate, p2 += f * 1.004f / rate, p3 += f * 0.5f / rate;
        const float raw = synth::saw(p1) + synth::saw(p2) + 0.6f * synth::saw(p3);
        // tanh bounds the stacked saws to -1..1 and adds harmonics. It follows the low-pass, so
        // those new harmonics are not filtered away.
        const float shaped = std::tanh(1.6f * tone.process(raw));
        out[i] = (shaped + 0.6f * body.process(shaped)) * synth::envelope(t, 0.035f, total, 0.18f);
    }
}

void synthTap(std::span<float> out, int variant) {
    Rng rng(600u + static_cast<unsigned>(variant));
    Biquad click = Biquad::bandPass(3200.0f, 1.5f, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float tone = std::sin(twoPi * 1750.0f * t) * std::exp(-t / 0.009f);
        const float noise = click.process(rng.bipolar()) * std::exp(-t / 0.002f);
        out[i] = (tone + 1.5f * noise) * synth::envelope(t, 0.0008f, static_cast<float>(out.size()) / rate, 0.01f);
    }
}

void synthCoins(std::span<float> out, int variant) {
    Rng rng(700u + static_cast<unsigned>(variant));
    constexpr float hits[] = {0.0f, 0.06f, 0.11f, 0.19f, 0.24f, 0.31f};
    const float total = static_cast<float>(out.size()) / rate;
    for (float start : hits) {
        // The draws run in this order from one generator, so adding a draw or an earlier hit
        // changes the coins that follow.
        const float f = rng.range(2600.0f, 4200.0f), gain = rng.range(0.5f, 1.0f), decay = rng.range(0.06f, 0.12f);
        const std::size_t s0 = static_cast<std::size_t>(start * rate);
        for (std::size_t i = s0; i < out.size(); ++i) {
            const float t = static_cast<float>(i - s0) / rate;
            const float e = std::exp(-t / decay);
            // Reached after about 9.2 decay times, at least 0.55 s, so it only saves work in
            // longer clips.
            if (e < 1e-4f) break;
            // Coins overlap, so each adds to what is there and the buffer must arrive zeroed, as
            // makeSound provides.
            out[i] += gain * e *
                      (std::sin(twoPi * f * t) + 0.5f * std::sin(twoPi * f * 2.41f * t) +
                       0.3f * std::sin(twoPi * f * 3.93f * t));
        }
    }
    // A separate pass, because inside the coin loop the fade would be applied again for each
    // overlapping coin.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] *= synth::envelope(static_cast<float>(i) / rate, 0.0005f, total, 0.05f);
}

}  // namespace discup::content
