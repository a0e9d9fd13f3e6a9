#pragma once
// The SDL audio backend: one output device (44.1 kHz float stereo, SDL converts when the device
// differs) fed by an AudioMixer. Clips come from the content library by name and are kept.
// Without an output device it stays silent and accepts every call.
#include <SDL.h>

#include <atomic>
#include <string>
#include <unordered_map>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"

namespace discup {

class SdlAudio : public AudioBackend {
public:
    static constexpr int sampleRate = 44100;

    SdlAudio() = default;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    // Opens the default output; false with the reason when there is none (the backend stays silent).
    bool open(std::string& reason);
    bool active() const { return device_ != 0; }

    void play(const AudioSource* source, const AudioClip& clip, float volume, bool loop) override;
    void stop(const AudioSource* source) override;
    // The global volume applied to everything from now on (0..1).
    void setMasterVolume(float volume) { master_.store(volume); }

private:
    static void callback(void* self, Uint8* stream, int bytes);
    Samples clipSamples(const std::string& name);

    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
    AudioMixer mixer_;
    std::atomic<float> master_{1.0f};
    std::unordered_map<std::string, Samples> clips_;
};

}  // namespace discup
