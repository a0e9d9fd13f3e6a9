/*
 * Keeps track of playback apart from the sound output: a source stamps its start in real time, so
 * isPlaying() answers even without a backend. Backend, volume and history live in one static state
 * shared by all sources.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace discup {
namespace {
struct AudioState {
    float volume = 1.0f;
    AudioBackend* backend = nullptr;
    std::vector<std::string> history;
};
AudioState& state() {
    static AudioState s;
    return s;
}
}  // namespace

void AudioSource::play() {
    if (!clip.valid()) return;
    playStartedAt_ = Time::realTimePrecise();
    // Copied because clip may be reassigned while the sound runs, as playerColliderManager does.
    playingLength_ = clip.length;
    AudioSystem::record(clip.name);
    if (auto* b = AudioSystem::backend()) b->play(this, clip, volume, loop);
}

void AudioSource::stop() {
    playStartedAt_ = -1.0;
    if (auto* b = AudioSystem::backend()) b->stop(this);
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
    if (!c.valid()) return;
    AudioSystem::record(c.name);
    // The null source marks a one-shot, which a later stop() on this source does not reach.
    if (auto* b = AudioSystem::backend()) b->play(nullptr, c, volume * volumeScale, false);
}

bool AudioSource::isPlaying() const {
    if (playStartedAt_ < 0.0) return false;
    if (loop) return true;
    return Time::realTimePrecise() < playStartedAt_ + playingLength_;
}

void AudioSource::onDestroy() {
    // A loop left running would have no source to stop it.
    if (playStartedAt_ >= 0.0)
        if (auto* b = AudioSystem::backend()) b->stop(this);
}

float AudioListener::volume() { return state().volume; }
void AudioListener::setVolume(float v) { state().volume = std::clamp(v, 0.0f, 1.0f); }

void AudioSystem::setBackend(AudioBackend* backend) { state().backend = backend; }
AudioBackend* AudioSystem::backend() { return state().backend; }
const std::vector<std::string>& AudioSystem::history() { return state().history; }
void AudioSystem::clearHistory() { state().history.clear(); }
void AudioSystem::record(const std::string& name) {
    auto& h = state().history;
    h.push_back(name);
    // Drops the oldest name when a 65th arrives.
    if (h.size() > 64) h.erase(h.begin());
}

}  // namespace discup
