#pragma once
// Stand-ins for a person, for measuring the computer's levels in --simulate: they play a human side
// through the mouse, exactly as a player's flick goes (a press on the disc, a pull, a release), so
// the human cap on the pull and the human turn rules hold. Not a game level: no menu offers them.
//   idle     never flicks;
//   naive    the disc nearest the ball, straight at the ball, aim off by 6 degrees (one sigma);
//   careful  a disc behind the ball with a clear path, aimed so the ball goes at the goal, 2 degrees.
// Both flick at full pull, about 1 s into their turn.
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <random>
#include <string_view>

namespace discup {

class GameObject;
class Scene;

enum class StandInKind { Idle, Naive, Careful };

// "idle", "naive", "careful"; empty for any other text.
std::optional<StandInKind> parseStandIn(std::string_view name);
const char* standInName(StandInKind kind);

class StandIn {
public:
    static constexpr double thinkSeconds = 1.0;  // from the start of its turn to its flick

    // Plays side `side` (1 or 2) of the running match; its aim errors are drawn from `seed`.
    StandIn(StandInKind kind, int side, std::uint64_t seed);

    // Called between InputState::beginFrame and the frame, at `now` seconds of the match scene:
    // when its turn has come and its think time passed, feeds a whole flick into this frame's input.
    void beforeFrame(Scene& scene, double now);

    // Presses on one of its discs that did not start a pull (a missed pick), so far.
    int missedPresses() const { return missed_; }

private:
    struct Aim {
        GameObject* disc = nullptr;
        glm::vec2 direction{0.0f};  // unit: where the disc should go
    };
    std::optional<Aim> choose(Scene& scene) const;
    std::optional<Aim> naive(Scene& scene) const;
    std::optional<Aim> careful(Scene& scene) const;
    bool myTurn() const;

    StandInKind kind_;
    int side_;
    std::mt19937_64 random_;
    double turnSince_ = -1.0;  // scene time this turn was first seen; -1 outside its turn
    bool pressed_ = false;     // a flick went in last frame
    int missed_ = 0;
};

}  // namespace discup
