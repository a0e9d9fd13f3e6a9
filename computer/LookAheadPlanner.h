#pragma once
// The hard level's look-ahead, which plans the flick of a computer side (OpponentAI,
// SideOneComputer) through ComputerFlick. At the start of its turn it takes a copy of the match's
// physics world, lets it run on for the time the computer waits before it flicks, then tries
// candidate flicks (each of its discs, aimed to send the ball at a spread of points of the goal it
// attacks, straight and off the side walls, or at the ball and past its sides, at two strengths) in
// further copies. The ball's own rules (rolling and stopping damping, pushes back from the borders)
// are played in the copies too. Each candidate is played on until the other side's turn, where the
// other side's classic reply (the computer's Normal flick) is played too; where the ball ends up is
// scored and the best candidate is played. The work is done a few candidates at a time, so that it
// can be spread over the frames of the wait.
//
// In a penalty kick there is no reply: the kicker's flicks are aimed across the whole mouth, each
// is played on until the ball goes in or stops, and of the kicks that score the one that passes
// farthest from the keeper (and the posts) is played.
#include <cstddef>
#include <glm/vec2.hpp>
#include <limits>
#include <memory>
#include <vector>

namespace discup {

class GameObject;
class PhysicsCopy;
class PhysicsWorld;

class LookAheadPlanner {
public:
    // What the planner is told about its side, read on the main thread when it is made.
    struct Side {
        std::vector<GameObject*> discs;  // the side's discs that may flick
        GameObject* ball = nullptr;
        GameObject* attackedGoal = nullptr;  // the trigger the side scores in
        GameObject* defendedGoal = nullptr;  // the trigger of the side's own goal
        float attack = -1.0f;                // the x direction the side attacks: -1 or +1
        float impulse = 40.0f;               // a full-strength flick
        float discRadius = 0.85f;
        float ballRadius = 0.45f;
        std::vector<GameObject*> opponents;  // the other side's discs, for its reply
        float opponentImpulse = 40.0f;       // strength of the reply
        float opponentScale = 1.0f;          // the other side's disc z scale (its aim offsets)
        bool penalty = false;                // a penalty kick: opponents' first disc keeps goal
        // Only candidates scoring within this of the best are told apart (nearBest's widest
        // margin): the play-out of one that can no longer come that near is cut short.
        float spread = 1e30f;
    };
    // One flick: the disc, its impulse, and the score its rest position earned.
    struct Flick {
        GameObject* disc = nullptr;
        glm::vec2 impulse{0.0f};
        float score = -1e30f;
    };
    // What a candidate flick led to, in the copy.
    struct Outcome {
        bool scored = false;           // the flick put the ball in the attacked goal
        bool ownGoal = false;          // the flick put the ball in the side's own goal
        bool replyScored = false;      // the reply put the ball in the side's own goal
        bool replyOwnGoal = false;     // the reply put the ball in the attacked goal
        glm::vec2 ball{0.0f};          // where the ball was when the other side's turn came
        glm::vec2 afterReply{0.0f};    // where the ball ended after the reply
        std::vector<glm::vec2> discs;  // where the side's discs ended
        int steps = 0;                 // physics steps until the flick's goal, or in all
        float clearance = 0.0f;        // penalty: the ball's least gap to the keeper and the posts
    };
    // Seconds from a flick to the other side's reply: the watch, the hand-over, the reply's wait.
    static constexpr float replyDelay = 2.6f;

    LookAheadPlanner(const PhysicsWorld& world, Side side, float waitSeconds, float fixedStep);
    ~LookAheadPlanner();

    // Does at most `candidates` candidates of work (the run-on of the wait counts as one);
    // true once every candidate has been tried.
    bool advance(int candidates);
    bool done() const;
    // The best candidate so far; a null disc when none was tried.
    const Flick& best() const { return best_; }
    // Of the tried candidates scoring below `below`, those within `margin` (at most the side's
    // spread) of the best of them: the one at `u` (0 to 1) along them in the order they were made;
    // the best when none qualifies. Below goalScore, a planner of no spread (nothing cut short).
    const Flick& nearBest(float margin, float u, float below = std::numeric_limits<float>::infinity()) const;
    // A flick that puts the ball in the attacked goal itself scores above this; any other below it.
    static constexpr float goalScore = 500.0f;
    int candidateCount() const { return static_cast<int>(candidates_.size()); }

    // Plays `flick` in a copy of `start` until everything rests or the look-ahead ends.
    Outcome simulate(const PhysicsCopy& start, const Flick& flick) const;
    // The same, but stops as soon as the flick's score is sure to fall below `floor`: then
    // `cut` is set and the outcome is incomplete.
    Outcome simulate(const PhysicsCopy& start, const Flick& flick, float floor, bool& cut) const;
    // Higher is better: a goal above all, an own goal far below all, else the ball's progress
    // toward the attacked goal, less for a ball left open in front of the side's own goal.
    float score(const Outcome& outcome) const;

private:
    void runOnWait();
    void makeCandidates();
    void makePenaltyCandidates();
    // The order in which candidates are tried: `likely` first, then the rest as made.
    void tryLikelyFirst(const std::vector<std::size_t>& likely);
    // Applies the other side's classic flick to `world`.
    void reply(PhysicsCopy& world) const;

    Side side_;
    float waitSeconds_;
    float fixedStep_;
    std::unique_ptr<PhysicsCopy> start_;
    bool ranOn_ = false;
    std::vector<Flick> candidates_;
    std::vector<std::size_t> order_;  // candidates' indices in the order they are tried
    std::vector<bool> tried_;         // by candidate index
    std::size_t next_ = 0;            // into order_
    Flick best_;
    std::size_t bestIndex_ = 0;
    int ball_ = -1;
    int attacked_ = -1;
    int defended_ = -1;
    std::vector<int> discs_;
    std::vector<int> opponents_;
};

}  // namespace discup
