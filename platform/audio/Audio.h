#pragma once
// Sound as data: clips by name with their length, sources that play them, and the global volume.
// The backend (SDL audio, or none when headless) is told of every playback.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace discup {

struct AudioClip {
    std::string name;     // clip name in the content library
    float length = 0.0f;  // seconds
    bool valid() const { return !name.empty(); }
};

class AudioSource;

// Where playback goes. The window backend mixes; the headless one keeps nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(const AudioSource* source, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(const AudioSource* source) = 0;
};

class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1.0f;
    bool loop = false;

    // Plays the current clip from the start, replacing what this source's play() started.
    void play();
    void stop();
    // Plays a clip once on top of whatever else plays on this source.
    void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // True while the clip started by play() has not reached its end (or loops).
    bool isPlaying() const;
    void onDestroy() override;

private:
    double playStartedAt_ = -1.0;  // real seconds; negative when stopped
    float playingLength_ = 0.0f;
};

class AudioListener {
public:
    // Global volume 0..1 applied to every source.
    static float volume();
    static void setVolume(float volume);
};

// The backend in use, and a record of the last clips started (for tests and the state dump).
class AudioSystem {
public:
    static void setBackend(AudioBackend* backend);
    static AudioBackend* backend();
    static const std::vector<std::string>& history();
    static void clearHistory();
    static void record(const std::string& clipName);
};

}  // namespace discup
