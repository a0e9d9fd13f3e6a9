/*
 * Builds the awaiters a routine suspends on and, at suspension, records in its promise what
 * Scene::ready tests later.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace discup {
namespace routine_detail {

void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = kind;
    p.frame = Time::frameCount();
    p.condition = condition;
    // waitSeconds(1.5f) at scene time 10 sets 11.5; the other waits go by the frame number or the
    // condition.
    if (kind == Routine::Wait::GameSeconds) p.until = Time::sceneTimePrecise() + seconds;
}

}  // namespace routine_detail

routine_detail::WaitAwaiter waitSeconds(float seconds) {
    return {Routine::Wait::GameSeconds, static_cast<double>(seconds), {}};
}
routine_detail::WaitAwaiter nextFrame() { return {Routine::Wait::NextFrame, 0.0, {}}; }
routine_detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {Routine::Wait::Until, 0.0, std::move(condition)};
}

}  // namespace discup
