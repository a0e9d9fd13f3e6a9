/*
 * Generates the game's sound clips by name and measures the raw samples, so no audio device or
 * recorded reference is needed. The helpers reduce a clip to a peak, to a loudness curve of 10 ms
 * windows, or to the power at one frequency; the tests then check loudness, length, pitch and
 * shape against loose bounds. Each test builds its own clips and shares no state, so the order
 * they run in does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "content/Sounds.h"

namespace discup::content {
namespace {

float peakOf(const Sound& s) {
    float p = 0.0f;
    for (float v : s.samples) p = std::max(p, std::abs(v));
    return p;
}

// Loudness of each 10 ms window.
std::vector<float> windowRms(const Sound& s) {
    // At 44100 Hz a window is 441 samples. The loop below stops when no whole window is left, so
    // up to 440 samples at the end go unmeasured. A rate under 100 would make the window 0 and the
    // loop endless.
    const std::size_t w = static_cast<std::size_t>(s.sampleRate / 100);
    std::vector<float> out;
    for (std::size_t i = 0; i + w <= s.samples.size(); i += w) {
        float acc = 0.0f;
        for (std::size_t k = i; k < i + w; ++k) acc += s.samples[k] * s.samples[k];
        out.push_back(std::sqrt(acc / static_cast<float>(w)));
    }
    return out;
}

// Signal power at one frequency (Goertzel) over the given samples.
float powerAt(std::span<const float> x, float frequency, float sampleRate) {
    // The recurrence needs one cosine per frequency instead of a sine and cosine per sample. The
    // result is not divided by the number of samples, so compare powers only between spans of
    // equal length.
    const float k = 2.0f * std::cos(6.2831853f * frequency / sampleRate);
    float s1 = 0.0f, s2 = 0.0f;
    for (float v : x) {
        const float s0 = v + k * s1 - s2;
        s2 = s1, s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

TEST(Sounds, EveryClipIsAudibleUnclippedAndAsLongAsAnnounced) {
    ASSERT_FALSE(soundNames().empty());
    for (const std::string& name : soundNames()) {
        SCOPED_TRACE(name);
        const Sound s = makeSound(name);
        EXPECT_EQ(s.sampleRate, 44100);
        // Exact equality is meant: soundLength must give the same float as sample count over rate.
        // For 4410 samples, 4410 / 44100 rounds to exactly 0.1f.
        EXPECT_EQ(static_cast<float>(s.samples.size()) / static_cast<float>(s.sampleRate), soundLength(name));
        // This has to come before the peak check, because std::max(p, NaN) keeps p and peakOf
        // would pass over a NaN unnoticed.
        ASSERT_TRUE(std::all_of(s.samples.begin(), s.samples.end(), [](float v) { return std::isfinite(v); }));
        const float peak = peakOf(s);
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        // Starts and ends quietly: no click when it begins or is cut at its end.
        EXPECT_LT(std::abs(s.samples.front()), 0.05f);
        EXPECT_LT(std::abs(s.samples.back()), 0.05f);
    }
}

TEST(Sounds, ClipsLastAboutAsLongAsTheirPurpose) {
    struct Case {
        const char* name;
        float lo, hi;
    };
    const Case cases[] = {
        {"whistle-start", 1.0f, 1.4f}, {"whistle-finish", 2.2f, 2.8f}, {"hit-ball", 0.1f, 0.2f},
        {"hit-post", 0.5f, 0.7f},      {"goal-cheer-0", 3.0f, 4.0f},   {"goal-cheer-1", 3.0f, 4.0f},
        {"goal-cheer-2", 3.0f, 4.0f},  {"goal-horn", 1.3f, 1.7f},      {"chant-0", 4.0f, 6.0f},
        {"chant-1", 4.0f, 6.0f},       {"chant-2", 4.0f, 6.0f},        {"chant-3", 4.0f, 6.0f},
        {"tap", 0.04f, 0.08f},         {"coins", 0.4f, 0.6f},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(hasSound(c.name)) << c.name;
        EXPECT_GE(soundLength(c.name), c.lo) << c.name;
        EXPECT_LE(soundLength(c.name), c.hi) << c.name;
    }
}

TEST(Sounds, SameNameGivesTheSameSamplesAndVariantsDiffer) {
    for (const char* name : {"whistle-start", "goal-cheer-1", "chant-2", "coins"})
        EXPECT_EQ(makeSound(name).samples, makeSound(name).samples) << name;
    const std::vector<float> a = makeSound("goal-cheer-0").samples, b = makeSound("goal-cheer-1").samples;
    EXPECT_NE(a, b);
    // Chants differ in their tune, not just their length: compare their first four seconds.
    std::vector<std::vector<float>> chants;
    for (int i = 0; i < 4; ++i) {
        std::vector<float> c = makeSound("chant-" + std::to_string(i)).samples;
        // Cuts each chant to 176400 samples. Vectors of different length compare unequal at once,
        // which would hide two chants sharing one tune.
        c.resize(4 * 44100);
        chants.push_back(std::move(c));
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(chants[i], chants[j]) << i << " vs " << j;
}

TEST(Sounds, UnknownNameGivesATenthOfASecondOfSilence) {
    EXPECT_FALSE(hasSound("kazoo"));
    const Sound s = makeSound("kazoo");
    EXPECT_EQ(s.samples.size(), 4410u);
    EXPECT_TRUE(std::all_of(s.samples.begin(), s.samples.end(), [](float v) { return v == 0.0f; }));
    EXPECT_EQ(soundLength("kazoo"), 0.1f);
}

TEST(Sounds, WhistleSingsNearThreeKilohertz) {
    const Sound s = makeSound("whistle-start");
    // A tenth of a second taken from a third of the way in, clear of the fade at either end. For a
    // clip of 1 s it covers samples 14700 to 19109.
    const std::span<const float> middle(s.samples.data() + s.samples.size() / 3, 4410);
    float inBand = 0.0f, low = 0.0f;
    for (float f = 2800.0f; f <= 3200.0f; f += 50.0f) inBand += powerAt(middle, f, 44100.0f);
    for (float f = 800.0f; f <= 1200.0f; f += 50.0f) low += powerAt(middle, f, 44100.0f);
    EXPECT_GT(inBand, 20.0f * low);
}

TEST(Sounds, FinalWhistleIsThreeBlastsTheLastLongest) {
    const std::vector<float> rms = windowRms(makeSound("whistle-finish"));
    const float loud = *std::max_element(rms.begin(), rms.end()) * 0.3f;
    std::vector<int> blasts;  // length of each loud run in windows
    bool on = false;
    for (float r : rms) {
        // A run opens on the step from quiet to loud, so the counter exists before the next line
        // increments it.
        if (r > loud && !on) blasts.push_back(0);
        if (r > loud) ++blasts.back();
        on = r > loud;
    }
    ASSERT_EQ(blasts.size(), 3u);
    EXPECT_GT(blasts[2], 2 * std::max(blasts[0], blasts[1]));
}

TEST(Sounds, CheersSwellThenFade) {
    for (int i = 0; i < 3; ++i) {
        const std::vector<float> rms = windowRms(makeSound("goal-cheer-" + std::to_string(i)));
        const auto loudest = std::max_element(rms.begin(), rms.end());
        const std::size_t at = static_cast<std::size_t>(loudest - rms.begin());
        // Window 6 is the earliest that passes, so the peak comes at least 60 ms into the cheer.
        EXPECT_GT(at, 5u) << i;                  // not loudest at the very start
        EXPECT_LT(at, rms.size() * 2 / 3) << i;  // and it fades afterwards
        EXPECT_LT(rms[rms.size() - 5], *loudest * 0.3f) << i;
    }
}

}  // namespace
}  // namespace discup::content
