#include "platform/core/Time.h"

#include <algorithm>

namespace discup {

TimeState& TimeState::get() {
    static TimeState t;
    return t;
}

void TimeState::reset() { *this = TimeState{}; }

float Time::deltaTime() { return TimeState::get().deltaTime; }
float Time::unscaledDeltaTime() { return TimeState::get().unscaledDeltaTime; }
float Time::timeSinceLevelLoad() { return static_cast<float>(TimeState::get().sceneTime); }
float Time::time() { return static_cast<float>(TimeState::get().gameTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(TimeState::get().realTime); }
float Time::timeScale() {
    const TimeState& t = TimeState::get();
    return t.holders.empty() ? t.timeScale : 0.0f;
}
void Time::setTimeScale(float scale) { TimeState::get().timeScale = std::max(0.0f, scale); }
void Time::hold(const void* holder) {
    if (!heldBy(holder)) TimeState::get().holders.push_back(holder);
}
void Time::letGo(const void* holder) { std::erase(TimeState::get().holders, holder); }
bool Time::heldBy(const void* holder) {
    const auto& holders = TimeState::get().holders;
    return std::find(holders.begin(), holders.end(), holder) != holders.end();
}
float Time::fixedDeltaTime() { return TimeState::get().fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) { TimeState::get().fixedDeltaTime = std::max(0.001f, seconds); }
int Time::targetFrameRate() { return TimeState::get().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { TimeState::get().targetFrameRate = fps; }
long Time::frameCount() { return TimeState::get().frameCount; }
double Time::sceneTimePrecise() { return TimeState::get().sceneTime; }
double Time::realTimePrecise() { return TimeState::get().realTime; }

}  // namespace discup
