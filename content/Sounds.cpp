/*
 * Makes a clip from a table row that gives its length, generator, variant and target peak.
 * makeSound sizes a zeroed buffer, lets the generator fill it and then normalizes, in that order.
 * soundLength uses the same lookup and rounding, so it gives the clip's exact length without
 * synthesizing. An unknown name yields a short silence.
 */
#include "content/Sounds.h"

#include <cmath>
#include <span>

#include "content/Crowd.h"
#include "content/Sfx.h"
#include "content/Synth.h"

namespace discup::content {
namespace {

struct Clip {
    const char* name;
    float seconds;
    float peak;  // loudest sample after normalizing, for the balance between clips
    void (*synthesize)(std::span<float> out, int variant);
    int variant;
};

constexpr Clip clips[] = {
    {"whistle-start", 1.2f, 0.8f, synthWhistleStart, 0},
    {"whistle-finish", 2.5f, 0.8f, synthWhistleFinish, 0},
    {"hit-ball", 0.15f, 0.9f, synthBallHit, 0},
    {"hit-post", 0.6f, 0.85f, synthPostHit, 0},
    {"goal-cheer-0", 3.6f, 0.9f, synthCheer, 0},
    {"goal-cheer-1", 3.9f, 0.9f, synthCheer, 1},
    {"goal-cheer-2", 3.3f, 0.9f, synthCheer, 2},
    {"goal-horn", 1.5f, 0.85f, synthHorn, 0},
    {"chant-0", 4.5f, 0.85f, synthChant, 0},
    {"chant-1", 5.0f, 0.85f, synthChant, 1},
    {"chant-2", 5.5f, 0.85f, synthChant, 2},
    {"chant-3", 6.0f, 0.85f, synthChant, 3},
    {"tap", 0.06f, 0.6f, synthTap, 0},
    {"coins", 0.5f, 0.75f, synthCoins, 0},
};

constexpr float silenceSeconds = 0.1f;

// The result points into the static table, so it stays valid; null means the name is unknown.
const Clip* findClip(std::string_view name) {
    for (const Clip& c : clips)
        if (name == c.name) return &c;
    return nullptr;
}

std::size_t sampleCount(float seconds) {
    // Rounds rather than truncates, since lengths such as 0.6 are not exact as floats and could
    // come out one sample short.
    return static_cast<std::size_t>(std::lround(seconds * static_cast<float>(soundSampleRate)));
}

}  // namespace

Sound makeSound(std::string_view name) {
    Sound sound;
    sound.sampleRate = soundSampleRate;
    const Clip* clip = findClip(name);
    // The zeros matter: synthCoins adds to the buffer, and for an unknown name they are the
    // result, left without normalizing.
    sound.samples.assign(sampleCount(clip ? clip->seconds : silenceSeconds), 0.0f);
    if (clip) {
        clip->synthesize(sound.samples, clip->variant);
        synth::normalize(sound.samples, clip->peak);
    }
    return sound;
}

float soundLength(std::string_view name) {
    const Clip* clip = findClip(name);
    return static_cast<float>(sampleCount(clip ? clip->seconds : silenceSeconds)) / static_cast<float>(soundSampleRate);
}

const std::vector<std::string>& soundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Clip& c : clips) out.emplace_back(c.name);
        return out;
    }();
    return names;
}

// Tells a real clip from the silence that makeSound returns for an unknown name.
bool hasSound(std::string_view name) { return findClip(name) != nullptr; }

}  // namespace discup::content
