/*
 * Reads and changes the one shared TimeState, limiting some values on the way in, and measures
 * process time on a steady clock that setting the system clock does not disturb.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <chrono>

namespace discup {

void TimeState::reset() { *this = TimeState{}; }

// Float loses fine steps as time grows: past 65536 seconds neighbouring values lie 1/128 s apart,
// where realTimePrecise() keeps them.
float Time::realtimeSinceStartup() { return static_cast<float>(TimeState::get().realTime); }
void Time::setTimeScale(float scale) { TimeState::get().timeScale = std::max(0.0f, scale); }
void Time::hold(const void* holder) {
    // Each holder is listed once, so a single letGo() undoes any number of hold() calls.
    if (!heldBy(holder)) TimeState::get().holders.push_back(holder);
}
void Time::letGo(const void* holder) { std::erase(TimeState::get().holders, holder); }
bool Time::heldBy(const void* holder) {
    const auto& holders = TimeState::get().holders;
    return std::find(holders.begin(), holders.end(), holder) != holders.end();
}
void Time::setFixedDeltaTime(float seconds) { TimeState::get().fixedDeltaTime = std::max(0.001f, seconds); }
int Time::targetFrameRate() { return TimeState::get().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { TimeState::get().targetFrameRate = fps; }
double Time::realTimePrecise() { return TimeState::get().realTime; }

namespace {
const auto kProcessStart = std::chrono::steady_clock::now();
}  // namespace

double Time::secondsSinceProcessStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

}  // namespace discup
