#pragma once
// Sums the playing sounds into an output buffer. Knows nothing of SDL, so it is tested directly;
// the SDL backend calls it from its audio thread under the device lock.
#include <cstdint>
#include <memory>
#include <vector>

namespace discup {

// Mono samples at the output rate, shared between the cache and the voices playing them.
using Samples = std::shared_ptr<const std::vector<float>>;

class AudioMixer {
public:
    static constexpr int maxVoices = 32;

    // Starts a sound at a volume (0..1). A non-null owner replaces the sound that owner started
    // before; null owners are one-shots that overlap. With maxVoices playing, the oldest one-shot
    // (else the oldest voice) makes room.
    void play(const void* owner, Samples samples, float volume, bool loop);
    // Stops what the owner started; one-shots play on.
    void stop(const void* owner);
    // Writes `frames` frames of `channels` interleaved floats (overwriting `out`): every voice times
    // `master`, softly limited to -1..1. Finished voices are dropped.
    void mix(float* out, int frames, int channels, float master);

    int voiceCount() const { return static_cast<int>(voices_.size()); }
    bool playing(const void* owner) const;

private:
    struct Voice {
        const void* owner;
        Samples samples;
        std::size_t position;
        float volume;
        bool loop;
    };
    std::vector<Voice> voices_;  // oldest first
};

}  // namespace discup
