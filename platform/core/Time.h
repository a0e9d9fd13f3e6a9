#pragma once
// Game time as the components see it. The frame loop (Engine) advances it; game code reads it
// and sets the time scale, fixed step and target frame rate.
#include <vector>

namespace discup {

class Time {
public:
    // Scaled seconds of the current frame; 0 while paused. Never more than 1/3 s times the scale.
    static float deltaTime();
    // Real seconds of the current frame.
    static float unscaledDeltaTime();
    // Game seconds since the running scene was loaded (0 in its first frame; stands still at scale 0).
    static float timeSinceLevelLoad();
    // Game seconds since the program started.
    static float time();
    // Real seconds since the program started.
    static float realtimeSinceStartup();
    // The scale game time runs at: the one set, or 0 while anything holds game time.
    static float timeScale();
    // 0 pauses game time (and physics and routine waits); 1 is normal speed. Kept while time is
    // held, and in force again once the last hold is let go.
    static void setTimeScale(float scale);
    // Stops game time until `holder` lets go (the pause page, an advert, the goal replay). Holds of
    // different holders add up: time runs again only when none holds it, at the scale set. A
    // second hold by the same holder is one hold; letting go of none does nothing.
    static void hold(const void* holder);
    static void letGo(const void* holder);
    static bool heldBy(const void* holder);
    // Seconds of game time per physics step; typical 0.02.
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    // Number of frames since the program started.
    static long frameCount();

    // Precise game time since load, for routine waits.
    static double sceneTimePrecise();
    static double realTimePrecise();
    // Wall-clock seconds since the program was loaded (its static initialisation), for start-up
    // figures; a library loaded later counts from the same moment.
    static double secondsSinceProcessStart();
};

// What the frame loop writes; kept apart from the read-only view above.
struct TimeState {
    float timeScale = 1.0f;            // as set, whatever holds it
    std::vector<const void*> holders;  // what holds game time now, each once
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double sceneTime = 0.0;
    double gameTime = 0.0;
    double realTime = 0.0;
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = 60;
    long frameCount = 0;
    double fixedAccumulator = 0.0;

    static TimeState& get();
    void reset();
};

// The per-frame reads, inline: they run many times a frame.
inline TimeState& TimeState::get() {
    static TimeState t;
    return t;
}
inline float Time::deltaTime() { return TimeState::get().deltaTime; }
inline float Time::unscaledDeltaTime() { return TimeState::get().unscaledDeltaTime; }
inline float Time::timeSinceLevelLoad() { return static_cast<float>(TimeState::get().sceneTime); }
inline float Time::time() { return static_cast<float>(TimeState::get().gameTime); }
inline float Time::timeScale() {
    const TimeState& t = TimeState::get();
    return t.holders.empty() ? t.timeScale : 0.0f;
}
inline float Time::fixedDeltaTime() { return TimeState::get().fixedDeltaTime; }
inline long Time::frameCount() { return TimeState::get().frameCount; }
inline double Time::sceneTimePrecise() { return TimeState::get().sceneTime; }

}  // namespace discup
