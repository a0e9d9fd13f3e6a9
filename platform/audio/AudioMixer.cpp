/*
 * Holds the voices in start order, each with its own read position, and adds them into one buffer
 * that is limited last. play() and stop() change the list that mix() walks and nothing here locks
 * it, so callers on different threads must take turns.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace discup {
namespace {

// Identity below the knee, then a smooth approach to 1, so overlapping cheers do not crackle.
float limit(float x) {
    // The curve leaves the knee at slope 1, so there is no kink. A sum of 1.0 gives 0.85 + 0.15 ×
    // tanh(1), about 0.964.
    constexpr float knee = 0.85f;
    const float a = std::abs(x);
    if (a <= knee) return x;
    const float over = (a - knee) / (1.0f - knee);
    return std::copysign(knee + (1.0f - knee) * std::tanh(over), x);
}

}  // namespace

void AudioMixer::play(const void* owner, Samples samples, float volume, bool loop) {
    // Comes before the sample check, so an empty clip still silences the owner's previous sound.
    if (owner) stop(owner);
    if (!samples || samples->empty()) return;
    if (static_cast<int>(voices_.size()) >= maxVoices) {
        auto oneShot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.owner == nullptr; });
        voices_.erase(oneShot != voices_.end() ? oneShot : voices_.begin());
    }
    voices_.push_back({owner, std::move(samples), 0, std::clamp(volume, 0.0f, 1.0f), loop});
}

void AudioMixer::stop(const void* owner) {
    if (!owner) return;
    std::erase_if(voices_, [owner](const Voice& v) { return v.owner == owner; });
}

bool AudioMixer::playing(const void* owner) const {
    return std::any_of(voices_.begin(), voices_.end(), [owner](const Voice& v) { return v.owner == owner; });
}

void AudioMixer::mix(float* out, int frames, int channels, float master) {
    const auto total = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    std::fill(out, out + total, 0.0f);
    master = std::clamp(master, 0.0f, 1.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        const float gain = v.volume * master;
        for (int f = 0; f < frames; ++f) {
            // Wrapping before the read lets a loop that ended exactly with the last buffer resume
            // at 0. play() rejects empty samples, so index 0 exists.
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            const float x = s[v.position++] * gain;
            for (int c = 0; c < channels; ++c) out[static_cast<std::size_t>(f * channels + c)] += x;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    for (std::size_t i = 0; i < total; ++i) out[i] = limit(out[i]);
}

}  // namespace discup
