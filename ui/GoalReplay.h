#pragma once
// The goal replay. While play runs, the poses of the ball and every disc are kept for the last 6 s
// in a ring buffer of fixed size, with the moments of the flicks. Through a goal sequence a still
// "Replay" button ("ReplayBtn") is offered under the goal banner; a tap on it freezes the match (it
// holds game time: clock, physics and the goal sequence stand still), hides the button and plays
// the kept motion again at half speed with the ball's trail, from just before the flick that led to
// the goal, with the word "REPLAY" over the pitch. At its end (or at a tap anywhere but the pause
// button) every object is shown where it was and the goal sequence goes on; a pause page taken up
// meanwhile keeps the match still until it is resumed.
// Nothing of the match changes: the bodies are never touched, only where the objects are drawn.
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "ui/TapHandler.h"

namespace discup {

class PauseManager;
struct Match;

class GoalReplay : public Component {
public:
    Match* match = nullptr;  // the scene's match; set by the scene
    static constexpr float keptSeconds = 6.0f;
    static constexpr int samplesPerSecond = 30;
    static constexpr int capacity = static_cast<int>(keptSeconds) * samplesPerSecond + 1;
    static constexpr float slowMotion = 0.5f;  // replay speed
    static constexpr float hold = 0.6f;        // real seconds the goal's last pose stays up
    static constexpr float leadIn = 0.3f;      // kept seconds shown before the flick
    // Below this speed (world units per second) a body counts as resting: the slow drift that
    // discs keep after a shot is no motion worth replaying.
    static constexpr float restingSpeed = 0.5f;
    static constexpr const char* button = "ReplayBtn";
    static constexpr const char* offer = "ReplayOffer";  // the button with its caption

    GameObject* replayButton = nullptr;  // the offer: shown through a goal sequence with motion kept, not in shoot-outs
    GameObject* replayCue = nullptr;     // the word "REPLAY", shown while the replay plays

    GoalReplay();
    // The bodies to keep: the ball and the discs in play.
    void start() override;
    // Taps on the replay button, and the replay itself (in real time).
    void update() override;
    // Keeps this frame's poses while no goal sequence runs (and the goal's own frame).
    void lateUpdate() override;
    // Lets go of the game time it held.
    void onDestroy() override;

    bool playing() const { return playing_; }
    // Seconds of motion kept, up to keptSeconds.
    float keptTime() const;
    // Starts the replay; false when nothing is kept or no goal sequence runs.
    bool play();
    // Kept seconds the replay shows before the goal's own pose (valid once playing).
    float replayedSeconds() const { return keptTime() - startClock_; }
    // Ends the replay and puts everything back as it was.
    void stop();

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void keep();
    const Pose& pose(int sample, std::size_t body) const;  // sample 0 is the oldest kept
    void showAt(float seconds);
    void hideDrawn(GameObject& object);
    bool moving(int sample) const;  // some body moved faster than restingSpeed since the sample before
    float startOfStory() const;     // replayed seconds, from the oldest kept sample, to start at
    void offerButton();

    bool canTap_ = true;
    TapHandler tap_;
    TapHandler press_;
    bool skipArmed_ = false;  // the pointer went down, during the replay, where a tap skips it
    std::vector<GameObject*> bodies_;
    std::vector<Pose> ring_;     // capacity samples of bodies_.size() poses, allocated once
    std::vector<char> flicked_;  // per sample slot: a flick was taken since the sample before
    bool wasShot_ = false;
    bool flickPending_ = false;
    int head_ = 0;  // next sample slot
    int count_ = 0;
    float sinceSample_ = 0.0f;
    bool wasGoal_ = false;

    void begin();  // takes the bodies over: the frame after play()

    const PauseManager* pause_ = nullptr;  // the scene's pause controller, when it has one
    bool playing_ = false;
    bool starting_ = false;
    float clock_ = 0.0f;  // replayed seconds from the oldest kept sample
    float startClock_ = 0.0f;
    std::vector<Pose> saved_;
    std::vector<Component*> paused_;  // components that move or read the bodies, off meanwhile
    std::vector<Component*> hidden_;  // the banner's renderers, off meanwhile
};

}  // namespace discup
