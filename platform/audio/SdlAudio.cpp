/*
 * Opens an output device by trying SDL's drivers in turn, then mixes inside SDL's audio callback.
 * play() and stop() change the mixer under the device lock, which keeps that callback out
 * meanwhile. Samples are loaded once per clip name and shared with the voices that play them.
 */
#include "platform/audio/SdlAudio.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Assets.h"

namespace discup {
namespace {

// ALSA prints its own errors to stderr when the machine has no sound card; skip it then.
bool alsaHasCard() {
    std::ifstream cards("/proc/asound/cards");
    // A system without this file counts as having no ALSA card.
    if (!cards) return false;
    std::stringstream text;
    text << cards.rdbuf();
    return text.str().find("no soundcards") == std::string::npos && !text.str().empty();
}

// Drivers that only make files or silence, and (without a sound card) those that fall back on
// ALSA, which then prints its own errors to stderr.
bool skipDriver(const char* name, bool alsaCard) {
    if (!std::strcmp(name, "dummy") || !std::strcmp(name, "disk")) return true;
    return !alsaCard && (!std::strcmp(name, "alsa") || !std::strcmp(name, "sndio"));
}

}  // namespace

SdlAudio::~SdlAudio() {
    // Closing the device first ends the callback before mixer_ is destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open(std::string& reason) {
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    auto tryDriver = [&](const char* name) {
        if (name) SDL_SetHint(SDL_HINT_AUDIODRIVER, name);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = SDL_GetError();
            return false;
        }
        SDL_AudioSpec have{};
        // With no changes allowed, SDL converts to the hardware format itself, so the callback can
        // rely on stereo floats at sampleRate.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!device_) {
            reason = SDL_GetError();
            // Undoes this attempt's init, so the next driver hint meets a fresh start of the
            // subsystem.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        subsystemStarted_ = true;
        // SDL opens devices paused; the callback starts running from here.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    };
    // SDL_AUDIODRIVER, when set, decides alone.
    if (std::getenv("SDL_AUDIODRIVER")) return tryDriver(nullptr);
    reason = "no output driver";
    const bool card = alsaHasCard();
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const char* name = SDL_GetAudioDriver(i);
        if (!skipDriver(name, card) && tryDriver(name)) return true;
    }
    return false;
}

void SdlAudio::callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // A stereo float frame takes 8 bytes, so a buffer of 8192 bytes holds 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * 2);
    audio->mixer_.mix(reinterpret_cast<float*>(stream), frames, 2, audio->master_.load());
}

Samples SdlAudio::clipSamples(const std::string& name) {
    auto it = clips_.find(name);
    // Whatever loadSound() returns is kept, so an empty result is not loaded again and the mixer
    // plays nothing for it.
    if (it == clips_.end())
        it = clips_.emplace(name, std::make_shared<const std::vector<float>>(loadSound(name))).first;
    return it->second;
}

void SdlAudio::play(const AudioSource* source, const AudioClip& clip, float volume, bool loop) {
    if (!device_) return;
    // Fetched before the lock is taken, because loading a sound under it would hold up the
    // callback.
    Samples samples = clipSamples(clip.name);
    SDL_LockAudioDevice(device_);
    mixer_.play(source, std::move(samples), volume, loop);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::stop(const AudioSource* source) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    mixer_.stop(source);
    SDL_UnlockAudioDevice(device_);
}

}  // namespace discup
