/*
 * Checks the mixer by calling mix directly on clips of constant samples and comparing the left
 * channel with sums worked out by hand. Each mix call moves the voices on by the frames it asks
 * for, so the order and length of the calls in a test decide which clips still sound.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"

namespace discup::test {
namespace {

Samples constant(float value, std::size_t length) { return std::make_shared<const std::vector<float>>(length, value); }

// Mixes n stereo frames and returns the left channel.
std::vector<float> mixFrames(AudioMixer& m, int n, float master = 1.0f) {
    // The buffer starts at 99, far from the expected sums, so a mix that added to it or left a
    // slot unwritten would show in the result.
    std::vector<float> out(static_cast<std::size_t>(n) * 2, 99.0f);
    m.mix(out.data(), n, 2, master);
    std::vector<float> left;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(out[static_cast<std::size_t>(2 * i)], out[static_cast<std::size_t>(2 * i + 1)]);
        left.push_back(out[static_cast<std::size_t>(2 * i)]);
    }
    return left;
}

TEST(AudioMixer, OneShotsOverlapAndASourcesPlayReplacesItsLastOne) {
    AudioMixer m;
    // Only the addresses of a and b matter: they identify the sources.
    const int a = 0, b = 0;
    m.play(nullptr, constant(0.1f, 8), 1.0f, false);
    m.play(nullptr, constant(0.1f, 8), 1.0f, false);
    m.play(&a, constant(0.2f, 8), 1.0f, false);
    m.play(&a, constant(0.3f, 8), 1.0f, false);  // replaces the 0.2
    m.play(&b, constant(0.1f, 4), 0.5f, false);
    EXPECT_EQ(m.voiceCount(), 4);
    const auto out = mixFrames(m, 6);
    EXPECT_NEAR(out[0], 0.1f + 0.1f + 0.3f + 0.05f, 1e-6f);
    EXPECT_NEAR(out[5], 0.5f, 1e-6f) << "b's four samples are over";
    EXPECT_FALSE(m.playing(&b));
    m.stop(&a);
    // Six of the one-shots' eight frames are used up, so two remain: this call takes one and the
    // next call of four runs past the end.
    EXPECT_NEAR(mixFrames(m, 1)[0], 0.2f, 1e-6f) << "stop ends a's sound, the one-shots play on";
    mixFrames(m, 4);
    EXPECT_EQ(m.voiceCount(), 0);
    EXPECT_EQ(mixFrames(m, 2), std::vector<float>(2, 0.0f)) << "silence overwrites the buffer";
}

TEST(AudioMixer, LoopsWrapAndTheMasterVolumeScalesEverything) {
    AudioMixer m;
    const int src = 0;
    m.play(&src, std::make_shared<const std::vector<float>>(std::vector<float>{0.1f, 0.2f, 0.3f}), 1.0f, true);
    // Seven frames from a three-sample loop wrap twice and end on the first sample again; half
    // master volume turns 0.1 into 0.05.
    EXPECT_EQ(mixFrames(m, 7, 0.5f), (std::vector<float>{0.05f, 0.1f, 0.15f, 0.05f, 0.1f, 0.15f, 0.05f}));
    EXPECT_TRUE(m.playing(&src));
    EXPECT_EQ(mixFrames(m, 1, 0.0f)[0], 0.0f);
    m.play(nullptr, constant(0.5f, 0), 1.0f, false);
    m.play(nullptr, nullptr, 1.0f, false);
    EXPECT_EQ(m.voiceCount(), 1) << "empty clips start nothing";
}

TEST(AudioMixer, LoudSumsAreLimitedSmoothlyAndVoicesAreCapped) {
    AudioMixer m;
    for (int i = 0; i < AudioMixer::maxVoices + 5; ++i) m.play(nullptr, constant(0.2f, 100), 1.0f, false);
    EXPECT_EQ(m.voiceCount(), AudioMixer::maxVoices);
    const float loud = mixFrames(m, 1)[0];
    EXPECT_LE(loud, 1.0f);
    EXPECT_GT(loud, 0.95f);
    AudioMixer quiet;
    quiet.play(nullptr, constant(0.8f, 4), 1.0f, false);
    EXPECT_FLOAT_EQ(mixFrames(quiet, 1)[0], 0.8f) << "below the knee the signal is untouched";
    AudioMixer negative;
    negative.play(nullptr, constant(-0.7f, 4), 1.0f, false);
    negative.play(nullptr, constant(-0.7f, 4), 1.0f, false);
    const float low = mixFrames(negative, 1)[0];
    // The raw sum is -1.4: the limiter must keep the sign and still stop short of -1.
    EXPECT_LT(low, -0.85f);
    EXPECT_GT(low, -1.0f);
}

}  // namespace
}  // namespace discup::test
