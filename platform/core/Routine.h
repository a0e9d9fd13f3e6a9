#pragma once
// Timed routines on C++20 coroutines. A component starts one with startRoutine(f()); its first
// step runs at once, in the starting frame; it then resumes in the routine phase of later frames:
//
//   Routine GlobalGameManager::firstFrame() {
//       roundTurnManager();
//       co_await waitSeconds(1.5f);   // game time: stands still while the time scale is 0
//       playSfx(startWistle);
//   }
//
// A routine ends with its host component (destroyed, or its object deactivated) and with its scene.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace discup {

class Routine {
public:
    enum class Wait { None, NextFrame, GameSeconds, Until };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0.0;  // scene time to resume at
        long frame = 0;      // frame in which it suspended
        std::function<bool()> condition;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_{};
};

namespace routine_detail {
struct WaitAwaiter {
    Routine::Wait kind;
    double seconds;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Resumes once this many seconds of game time have passed (frozen at time scale 0).
routine_detail::WaitAwaiter waitSeconds(float seconds);
// Resumes in the next frame.
routine_detail::WaitAwaiter nextFrame();
// Resumes in the first routine phase in which the condition holds.
routine_detail::WaitAwaiter waitUntil(std::function<bool()> condition);

}  // namespace discup
