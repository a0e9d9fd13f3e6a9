/*
 * Plays a side by feeding mouse input, and reads the match without changing it. beforeFrame runs
 * once a frame: it waits for the turn, lets the think time pass, takes an aim from choose, turns
 * it by a random error and puts a press, a pull and a release into the frame's input. Whether the
 * flick took is not known until the next call, which looks at the turn again.
 */
#include "app/StandIn.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Geometry.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "state/Match.h"
#include "state/PitchRules.h"
#include "state/StoredKeys.h"

namespace discup {
namespace {

constexpr double kRetrySeconds = 0.25;  // after a press that found no disc
constexpr float kPullBeyondCap = 0.5f;  // a full pull goes this far past the cap
constexpr float kThinnestCut = 0.5f;    // careful: cosine of the widest cut it tries (60 degrees)
constexpr float kCutWeight = 10.0f;     // careful: units of path a full cut is worth

struct Kind {
    StandInKind kind;
    const char* name;
    float aimErrorDegrees;  // one standard deviation
};
constexpr Kind kKinds[] = {
    {StandInKind::Idle, "idle", 0.0f},
    {StandInKind::Naive, "naive", 6.0f},
    {StandInKind::Careful, "careful", 2.0f},
};

const Kind& kindOf(StandInKind kind) {
    for (const Kind& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[0];
}

glm::vec2 flat(const glm::vec3& v) { return {v.x, v.y}; }

std::vector<GameObject*> discsOf(Scene& scene, int side) {
    return scene.findAllWithTag(side == 1 ? tags::Player : tags::Player2);
}

}  // namespace

std::optional<StandInKind> parseStandIn(std::string_view name) {
    for (const Kind& k : kKinds)
        if (name == k.name) return k.kind;
    return std::nullopt;
}

const char* standInName(StandInKind kind) { return kindOf(kind).name; }

StandIn::StandIn(StandInKind kind, int side, std::uint64_t seed) : kind_(kind), side_(side), random_(seed) {}

// False as well when no match is live. beforeFrame uses it both to time a turn and, one frame
// after a press, to tell that the press did nothing.
bool StandIn::myTurn() const {
    const Match* m = MatchRecord::live();
    return m && m->mayFlick(side_ == 1 ? Side::One : Side::Two) && !m->goalHappened && !m->shootHappened &&
           !m->gameIsFinished;
}

void StandIn::beforeFrame(Scene& scene, double now) {
    if (pressed_) {
        pressed_ = false;
        if (myTurn()) {  // the flick did not take: the press found no disc
            ++missed_;
            // Back-dated so that the next try comes 0.25 s later: at `now` = 10 it becomes 9.25,
            // and the think time of 1 s is over at 10.25.
            turnSince_ = now - thinkSeconds + kRetrySeconds;
        }
    }
    if (!myTurn()) {
        turnSince_ = -1.0;
        return;
    }
    if (turnSince_ < 0.0) turnSince_ = now;
    if (kind_ == StandInKind::Idle || now - turnSince_ < thinkSeconds) return;
    Camera* camera = Camera::main();
    const std::optional<Aim> aim = choose(scene);
    // turnSince_ stays as it is, so the next frame tries again.
    if (!camera || !aim) return;

    // Idle has returned above, so its 0 never reaches normal_distribution, which needs a positive
    // deviation.
    const float sigma = kindOf(kind_).aimErrorDegrees;
    const float error = glm::radians(std::normal_distribution<float>(0.0f, sigma)(random_));
    const float c = std::cos(error), s = std::sin(error);
    // Turns the unit direction by the error and keeps its length: (1, 0) turned by 6 degrees is
    // about (0.995, 0.105).
    const glm::vec2 d(aim->direction.x * c - aim->direction.y * s, aim->direction.x * s + aim->direction.y * c);

    // Press on the disc's centre, pull back past the cap, let go: all in this frame's input.
    const glm::vec3 disc = aim->disc->transform().position();
    const Match* match = MatchRecord::live();
    // The pull goes the opposite way to the disc's flight. With a cap of 3, a disc at (0, 0) sent
    // along (1, 0) is pulled to (-3.5, 0).
    const glm::vec2 pull = flat(disc) - d * ((match ? match->maxDistance : 3.0f) + kPullBeyondCap);
    const glm::vec3 from = camera->worldToScreenPoint(disc);
    const glm::vec3 to = camera->worldToScreenPoint({pull.x, pull.y, disc.z});
    InputState& in = InputState::get();
    in.mouseButton(0, true, {from.x, from.y});
    in.mouseMove({to.x, to.y});
    in.mouseButton(0, false, {to.x, to.y});
    pressed_ = true;
}

std::optional<StandIn::Aim> StandIn::choose(Scene& scene) const {
    if (kind_ == StandInKind::Careful)
        if (std::optional<Aim> a = careful(scene)) return a;
    return naive(scene);
}

std::optional<StandIn::Aim> StandIn::naive(Scene& scene) const {
    GameObject* ball = scene.findWithTag(tags::Ball);
    if (!ball) return std::nullopt;
    const glm::vec2 b = flat(ball->transform().position());
    std::optional<Aim> best;
    float nearest = 1e30f;
    for (GameObject* disc : discsOf(scene, side_)) {
        const glm::vec2 p = flat(disc->transform().position());
        const float l = glm::distance(b, p);
        // A disc centred on the ball has no direction to it and would divide by zero.
        if (l > 1e-4f && l < nearest) {
            nearest = l;
            best = Aim{disc, (b - p) / l};
        }
    }
    return best;
}

std::optional<StandIn::Aim> StandIn::careful(Scene& scene) const {
    GameObject* ball = scene.findWithTag(tags::Ball);
    if (!ball) return std::nullopt;
    const float attack = side_ == 1 ? 1.0f : -1.0f;
    const glm::vec2 b = flat(ball->transform().position());
    const glm::vec2 goal = PitchRules::goalMiddle(attack);
    const glm::vec2 toGoal = glm::normalize(goal - b);
    const float ballRadius = roundRadius(*ball, 0.45f);

    std::vector<GameObject*> everyone;
    for (const char* tag : {tags::Player, tags::Player2, tags::Opponent})
        for (GameObject* o : scene.findAllWithTag(tag)) everyone.push_back(o);

    std::optional<Aim> best;
    float bestCost = 1e30f;
    for (GameObject* disc : discsOf(scene, side_)) {
        const glm::vec2 p = flat(disc->transform().position());
        // For side 2, which attacks towards lower x, a ball at x = 2 and a disc at x = 5 give 3,
        // so the disc is behind.
        if ((b.x - p.x) * attack <= 0.0f) continue;  // not behind the ball
        const float r = roundRadius(*disc, 0.85f);
        // The disc's centre when it touches the ball on the side away from the goal: with radii
        // 0.85 and 0.45, 1.3 from the ball's centre.
        const glm::vec2 contact = b - toGoal * (r + ballRadius);
        const glm::vec2 path = contact - p;
        const float length = glm::length(path);
        if (length < 1e-4f) continue;
        const glm::vec2 d = path / length;
        const float cut = glm::dot(d, toGoal);
        if (cut < kThinnestCut) continue;
        bool clear = true;
        // The moving disc sweeps a strip as wide as itself, so another disc blocks once its centre
        // is nearer to the path than both radii together.
        for (GameObject* o : everyone)
            if (o != disc &&
                distanceToSegment(flat(o->transform().position()), p, contact) < r + roundRadius(*o, 0.85f))
                clear = false;
        if (!clear) continue;
        // A straight path of 4 units costs 4, while 2 units at a `cut` of 0.7 cost 2 + 3 = 5 and
        // lose to it.
        const float cost = length + (1.0f - cut) * kCutWeight;
        if (cost < bestCost) {
            bestCost = cost;
            best = Aim{disc, d};
        }
    }
    return best;
}

}  // namespace discup
