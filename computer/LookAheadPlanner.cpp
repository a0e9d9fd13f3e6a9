#include "computer/LookAheadPlanner.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "computer/OpponentAI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Geometry.h"
#include "platform/physics/PhysicsCopy.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/PitchRules.h"

namespace discup {
namespace {

constexpr float kReplySeconds = 2.5f;  // longest play-out of the reply
constexpr float kRestSpeed = 0.4f;     // everything slower than this counts as at rest
constexpr float kStrengths[] = {1.0f, 0.6f};
constexpr float kGlances[] = {-0.5f, -0.25f, 0.25f, 0.5f};  // radians off the line to the ball: thin hits and misses
constexpr float kGoalScore = 1000.0f;
constexpr float kDangerRadius = 9.0f;  // a ball this near the own goal line's centre is in danger
constexpr float kDangerWeight = 1.5f;
constexpr float kOpenPenalty = 6.0f;  // ... and worse when no own disc stands between
constexpr float kGuardWidth = 2.5f;
constexpr float kReplyGoal = 500.0f;  // the reply scoring is nearly as bad as an own goal
constexpr float kReplyOwnGoal = 300.0f;
constexpr int kPenaltyAims = 17;           // points across the mouth a penalty kicker tries
constexpr float kPenaltyPostInset = 0.3f;  // the outermost aims, inside each post
// Farther from the halfway line than any ball gets: the side walls and the backs of the goals
// stand within two of the end lines.
constexpr float kBallReach = 100.0f;
// The most a flick that brings no goal of its own can score: the ball's mean progress, at most
// kBallReach, and the reply's own goal (and 1 for rounding).
constexpr float kNoGoalBest = kBallReach + kReplyOwnGoal + 1.0f;
// A goal in the copy (its score less a tenth a step, within the look-ahead's few seconds) stays above
// goalScore, any other flick below.
static_assert(kNoGoalBest < LookAheadPlanner::goalScore && LookAheadPlanner::goalScore < kGoalScore - 100.0f);

glm::vec2 unitOr(glm::vec2 v, glm::vec2 fallback) {
    const float l = glm::length(v);
    return l > 1e-5f ? v / l : fallback;
}

// The ball's own rules, once per step as the ball has them once per frame.
void ballRules(PhysicsCopy& world, int ball) {
    const BodyState b = world.state(ball);
    world.setDrag(ball, PitchRules::ballDrag(glm::length(b.velocity)));
    if (const glm::vec2 push = PitchRules::borderPush(b.position); push != glm::vec2(0.0f)) world.addForce(ball, push);
}

}  // namespace

LookAheadPlanner::LookAheadPlanner(const PhysicsWorld& world, Side side, float waitSeconds, float fixedStep)
    : side_(std::move(side)), waitSeconds_(waitSeconds), fixedStep_(std::max(1e-3f, fixedStep)), start_(world.copy()) {
    ball_ = start_->bodyOf(side_.ball);
    attacked_ = start_->bodyOf(side_.attackedGoal);
    defended_ = start_->bodyOf(side_.defendedGoal);
    for (GameObject* d : side_.discs) discs_.push_back(start_->bodyOf(d));
    for (GameObject* d : side_.opponents) opponents_.push_back(start_->bodyOf(d));
}

LookAheadPlanner::~LookAheadPlanner() = default;

bool LookAheadPlanner::done() const { return ranOn_ && next_ >= order_.size(); }

bool LookAheadPlanner::advance(int candidates) {
    if (!ranOn_ && candidates-- > 0) {
        runOnWait();
        makeCandidates();
        ranOn_ = true;
    }
    for (; candidates > 0 && next_ < order_.size(); --candidates) {
        const std::size_t i = order_[next_++];
        Flick& f = candidates_[i];
        // A candidate cut short is sure to score below the floor, and the best only rises: it
        // stays out of every margin up to the spread, and its score is given as just below the floor.
        const float floor = best_.score - side_.spread;
        bool cut = false;
        const Outcome o = simulate(*start_, f, floor, cut);
        f.score = cut ? std::nextafter(floor, -std::numeric_limits<float>::infinity()) : score(o);
        tried_[i] = true;
        // Of equal scores the first made wins, whatever order they were tried in.
        if (f.score > best_.score || (f.score == best_.score && i < bestIndex_)) {
            best_ = f;
            bestIndex_ = i;
        }
    }
    return done();
}

const LookAheadPlanner::Flick& LookAheadPlanner::nearBest(float margin, float u, float below) const {
    float top = -std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < candidates_.size(); ++i)
        if (tried_[i] && candidates_[i].score < below) top = std::max(top, candidates_[i].score);
    std::vector<const Flick*> near;
    for (std::size_t i = 0; i < candidates_.size(); ++i)
        if (tried_[i] && candidates_[i].score < below && candidates_[i].score >= top - margin)
            near.push_back(&candidates_[i]);
    if (near.empty()) return best_;
    const auto at = static_cast<std::size_t>(std::clamp(u, 0.0f, 1.0f) * static_cast<float>(near.size()));
    return *near[std::min(at, near.size() - 1)];
}

void LookAheadPlanner::runOnWait() {
    if (ball_ < 0) return;
    const int steps = static_cast<int>(std::lround(waitSeconds_ / fixedStep_));
    for (int i = 0; i < steps; ++i) {
        ballRules(*start_, ball_);
        start_->step(fixedStep_);
    }
}

void LookAheadPlanner::makeCandidates() {
    if (ball_ < 0 || attacked_ < 0) return;
    if (side_.penalty) {
        makePenaltyCandidates();
        return tryLikelyFirst({});
    }
    const glm::vec2 b = start_->state(ball_).position;
    const float goalX = side_.attack * PitchRules::endLine;
    const float mid = PitchRules::mouthMiddle;
    const float half = (PitchRules::mouthTop - PitchRules::mouthBottom) / 2;
    // Straight at the middle and near both posts, and off each side wall at the middle.
    const float topMirror = 2 * (PitchRules::topBorder - side_.ballRadius);
    const float bottomMirror = 2 * (PitchRules::bottomBorder + side_.ballRadius);
    const glm::vec2 targets[] = {
        {goalX, mid},
        {goalX, mid + 0.6f * half},
        {goalX, mid - 0.6f * half},
        {goalX, topMirror - mid},
        {goalX, bottomMirror - mid},
    };
    const float reach = side_.discRadius + side_.ballRadius;
    std::vector<std::size_t> likely;
    for (std::size_t i = 0; i < discs_.size(); ++i) {
        if (discs_[i] < 0) continue;
        const glm::vec2 s = start_->state(discs_[i]).position;
        const glm::vec2 straight = unitOr(b - s, {side_.attack, 0.0f});
        // Glances and misses at full strength only: they are there to move the ball aside.
        for (float a : kGlances) {
            const float c = std::cos(a), n = std::sin(a);
            const glm::vec2 d(straight.x * c - straight.y * n, straight.x * n + straight.y * c);
            candidates_.push_back({side_.discs[i], d * side_.impulse, -1e30f});
        }
        std::vector<glm::vec2> directions{straight};
        const std::size_t aimed = candidates_.size() + 2;  // the first aimed at a target, at full strength
        for (const glm::vec2& t : targets) {
            const glm::vec2 toTarget = unitOr(t - b, {side_.attack, 0.0f});
            const glm::vec2 aim = b - toTarget * reach;  // where the disc must be when it meets the ball
            const glm::vec2 d = unitOr(aim - s, toTarget);
            if (glm::dot(d, toTarget) < 0.2f) continue;  // too thin a cut to send the ball there
            directions.push_back(d);
        }
        for (const glm::vec2& d : directions)
            for (float k : kStrengths) candidates_.push_back({side_.discs[i], d * side_.impulse * k, -1e30f});
        for (std::size_t c = aimed; c < candidates_.size(); c += std::size(kStrengths)) likely.push_back(c);
    }
    tryLikelyFirst(likely);
}

void LookAheadPlanner::tryLikelyFirst(const std::vector<std::size_t>& likely) {
    // The flicks aimed at the goal at full strength are tried first: the sooner a goal is the best,
    // the more of the others are cut short.
    tried_.assign(candidates_.size(), false);
    order_ = likely;
    std::vector<bool> first(candidates_.size(), false);
    for (std::size_t c : likely) first[c] = true;
    for (std::size_t c = 0; c < candidates_.size(); ++c)
        if (!first[c]) order_.push_back(c);
}

void LookAheadPlanner::makePenaltyCandidates() {
    // The ball does not leave along the line from disc to ball (the disc's friction turns it), so
    // the aims are only a spread: the copies tell where each kick really goes.
    const glm::vec2 b = start_->state(ball_).position;
    const float goalX = side_.attack * PitchRules::endLine;
    const float low = PitchRules::mouthBottom + kPenaltyPostInset;
    const float high = PitchRules::mouthTop - kPenaltyPostInset;
    const float reach = side_.discRadius + side_.ballRadius;
    for (std::size_t i = 0; i < discs_.size(); ++i) {
        if (discs_[i] < 0) continue;
        const glm::vec2 s = start_->state(discs_[i]).position;
        for (int k = 0; k < kPenaltyAims; ++k) {
            const float y = low + (high - low) * static_cast<float>(k) / (kPenaltyAims - 1);
            const glm::vec2 toTarget = unitOr(glm::vec2(goalX, y) - b, {side_.attack, 0.0f});
            const glm::vec2 d = unitOr(b - toTarget * reach - s, toTarget);
            candidates_.push_back({side_.discs[i], d * side_.impulse, -1e30f});
        }
    }
}

LookAheadPlanner::Outcome LookAheadPlanner::simulate(const PhysicsCopy& start, const Flick& flick) const {
    bool cut = false;
    return simulate(start, flick, -std::numeric_limits<float>::infinity(), cut);
}

LookAheadPlanner::Outcome LookAheadPlanner::simulate(const PhysicsCopy& start, const Flick& flick, float floor,
                                                     bool& cut) const {
    Outcome o;
    cut = false;
    std::unique_ptr<PhysicsCopy> world = start.clone();
    const int disc = world->bodyOf(flick.disc);
    if (disc < 0 || ball_ < 0) return o;
    // Steps until every body rests, a goal falls or `limit` steps passed; the goal's side. With
    // `goalsOnly` (nothing but a goal of this play-out can reach the floor) it stops, cut, once a
    // goal would come too late.
    auto playOut = [&](int limit, bool& into, bool& own, bool goalsOnly) {
        int n = 1;
        for (; n <= limit; ++n) {
            if (goalsOnly && kGoalScore - 0.1f * static_cast<float>(n) < floor) {
                cut = true;
                break;
            }
            ballRules(*world, ball_);
            world->step(fixedStep_);
            for (const auto& [body, trigger] : world->triggerEntries()) {
                if (body != ball_) continue;
                into = into || trigger == attacked_;
                own = own || trigger == defended_;
            }
            if (into || own) break;
            if (n > 5 && world->restingBelow(kRestSpeed)) break;
        }
        return n;
    };

    world->applyImpulse(disc, flick.impulse);
    if (side_.penalty) {
        // Played until the ball goes in or stops, watching how near it passes the keeper.
        const int keeper = opponents_.empty() ? -1 : opponents_.front();
        const float reach = side_.discRadius + side_.ballRadius;  // centre gap of ball and keeper touching
        o.clearance = 1e9f;
        const int limit = static_cast<int>(replyDelay / fixedStep_);
        for (o.steps = 1; o.steps <= limit; ++o.steps) {
            ballRules(*world, ball_);
            world->step(fixedStep_);
            const glm::vec2 b = world->state(ball_).position;
            if (keeper >= 0) {
                const float gap = glm::distance(b, world->state(keeper).position) - reach;
                o.clearance = std::min(o.clearance, gap);
            }
            for (const auto& [body, trigger] : world->triggerEntries())
                if (body == ball_ && trigger == attacked_) o.scored = true;
            if (o.scored) {
                const float post = std::min(PitchRules::mouthTop - b.y, b.y - PitchRules::mouthBottom);
                o.clearance = std::min(o.clearance, post - side_.ballRadius);
                break;
            }
            if (o.steps > 5 && world->restingBelow(kRestSpeed)) break;
        }
        o.ball = o.afterReply = world->state(ball_).position;
        return o;
    }
    o.steps = playOut(static_cast<int>(replyDelay / fixedStep_), o.scored, o.ownGoal, floor > kNoGoalBest);
    if (cut) return o;
    o.ball = world->state(ball_).position;
    o.afterReply = o.ball;
    if (!o.scored && !o.ownGoal) {
        // Wherever the reply leaves the ball, its mean progress is at most this.
        if (0.5f * (o.ball.x * side_.attack + kBallReach) + kReplyOwnGoal + 1.0f < floor) {
            cut = true;
            return o;
        }
        reply(*world);
        o.steps += playOut(static_cast<int>(kReplySeconds / fixedStep_), o.replyOwnGoal, o.replyScored, false);
        o.afterReply = world->state(ball_).position;
    }
    for (int d : discs_)
        if (d >= 0) o.discs.push_back(world->state(d).position);
    return o;
}

void LookAheadPlanner::reply(PhysicsCopy& world) const {
    std::vector<glm::vec3> at;
    std::vector<int> bodies;
    for (int d : opponents_) {
        if (d < 0) continue;
        const glm::vec2 p = world.state(d).position;
        at.emplace_back(p.x, p.y, 0.0f);
        bodies.push_back(d);
    }
    const glm::vec2 b = world.state(ball_).position;
    const glm::vec3 ball(b.x, b.y, 0.0f);
    float distance = 0.0f;
    const int shooter = OpponentAI::closestBehindBall(at, ball, distance, -side_.attack);
    if (shooter < 0) return;  // the classic reply would pick a disc at random: nothing to foresee
    const glm::vec3 ownGoal(-side_.attack * (PitchRules::endLine + 1.25f), PitchRules::mouthMiddle, 0.0f);
    const glm::vec3& s = at[static_cast<std::size_t>(shooter)];
    const glm::vec3 aim = OpponentAI::aimPoint(s, ball, ownGoal, side_.opponentScale, false);
    const glm::vec3 d = unitOrZero(aim - s) * side_.opponentImpulse;
    world.applyImpulse(bodies[static_cast<std::size_t>(shooter)], {d.x, d.y});
}

float LookAheadPlanner::score(const Outcome& o) const {
    if (side_.penalty) return o.scored ? kGoalScore + o.clearance : o.ball.x * side_.attack - kGoalScore;
    if (o.ownGoal) return -kGoalScore;
    if (o.scored) return kGoalScore - 0.1f * static_cast<float>(o.steps);
    float s = 0.5f * (o.ball.x + o.afterReply.x) * side_.attack;
    if (o.replyScored) s -= kReplyGoal;
    if (o.replyOwnGoal) s += kReplyOwnGoal;
    const glm::vec2 ownGoal = PitchRules::goalMiddle(-side_.attack);
    const glm::vec2 ball = o.afterReply;
    const float danger = glm::distance(ball, ownGoal);
    if (danger < kDangerRadius) {
        s -= (kDangerRadius - danger) * kDangerWeight;
        const bool guarded = std::any_of(o.discs.begin(), o.discs.end(), [&](const glm::vec2& d) {
            return (d.x - ball.x) * side_.attack < 0.0f && std::abs(d.y - ball.y) < kGuardWidth;
        });
        if (!guarded) s -= kOpenPenalty;
    }
    return s;
}

}  // namespace discup
