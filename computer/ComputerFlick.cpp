#include "computer/ComputerFlick.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <limits>
#include <memory>

#include "computer/LookAheadPlanner.h"
#include "computer/OpponentAI.h"
#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "state/Match.h"
#include "state/MatchEvents.h"
#include "state/PitchRules.h"
#include "state/StoredKeys.h"
#include "teams/PlayerAI.h"
#include "teams/TeamsManager.h"

namespace discup {
namespace {

constexpr int kCandidatesPerFrame = 4;         // the hard computer's thinking, spread over its wait
constexpr float kHardSpread = 4.0f;            // the hard computer picks among flicks scoring this near the best
constexpr float kHardAimError = 7.0f;          // degrees its flick may be off, either way, as a person's is
constexpr float kHardKickOffAimError = 20.0f;  // ... at most, at its own kick-off
constexpr float kEasyReach = 0.95f;            // of the widest angle that still meets the ball, its aim error
constexpr float kEasyStrength = 0.6f;          // of the classic flick
constexpr float kEasyShotAim = 0.1f;           // of its chase's aim error, Easy's shot's
// Where in the goal's mouth Easy aims its shot, from the middle across: the first with an open way.
constexpr float kEasyShotSpots[] = {0.0f, 1.2f, -1.2f, 2.4f, -2.4f};
constexpr float kEasyGapChance = 0.35f;    // of its turns, Easy looks beside the goal's middle as well
constexpr float kEasyGivesWay = 2.0f;      // Easy moves a disc this many reaches from the ball's way to its goal aside
constexpr float kEasyAhead = 0.5f;         // how much nearer the attacked goal than the ball its chaser stands
constexpr float kPenaltyStrength = 0.95f;  // of the shoot power, in a penalty kick

float radiusOf(const GameObject* object, float fallback) { return object ? roundRadius(*object, fallback) : fallback; }

float teamPower(const Match& match, Side side) {
    return TeamsManager::getTeamSettings(match.setup.ratedTeam(side)).power;
}

// The formation moves switch the discs' colliders off: until they are on, a flick passes through them.
bool discsCanBeHit(const ComputerSide& side) {
    for (const std::vector<GameObject*>* list : {side.team, side.others})
        if (list)
            for (const GameObject* d : *list)
                if (const auto* c = d->getComponent<Collider>(); d->activeInHierarchy() && c && !c->enabled())
                    return false;
    return true;
}

// Easy's chaser: of `discs`, the one nearest the ball among those standing nearer the attacked goal
// than the ball, which flicked at the ball sends it back toward Easy's own goal; null when none does.
GameObject* easyChaser(const std::vector<GameObject*>& discs, const glm::vec3& ball, float attack) {
    GameObject* chaser = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (GameObject* d : discs) {
        const glm::vec3 at = d->transform().position();
        if ((at.x - ball.x) * attack <= kEasyAhead) continue;
        if (const float distance = glm::distance(at, ball); distance < nearest) {
            nearest = distance;
            chaser = d;
        }
    }
    return chaser;
}

// Whether a disc of either side other than `except` stands within `reach` of the straight way from
// `from` to `to`.
bool wayBlocked(const ComputerSide& side, const glm::vec2& from, const glm::vec2& to, float reach,
                const GameObject* except = nullptr) {
    for (const std::vector<GameObject*>* list : {side.team, side.others})
        for (const GameObject* o : *list)
            if (o != except && o->activeInHierarchy() &&
                distanceToSegment(glm::vec2(o->transform().position()), from, to) < reach)
                return true;
    return false;
}

// Easy's shot: of the side's discs behind the ball (seen from `goal`) with nothing in the way to the
// spot from which it meets the ball toward `goal`, the one most in line with the shot; null when none.
GameObject* easyShooter(const ComputerSide& side, const glm::vec3& ball, const glm::vec3& contact,
                        const glm::vec2& toGoal, float reach) {
    GameObject* shooter = nullptr;
    float straightest = -2.0f;
    for (GameObject* d : *side.team) {
        if (!d->activeInHierarchy()) continue;
        const glm::vec2 at(d->transform().position());
        if (glm::dot(at - glm::vec2(ball), toGoal) > -0.5f * reach) continue;
        if (wayBlocked(side, glm::vec2(at), glm::vec2(contact), 2.0f * radiusOf(d, 0.85f), d)) continue;
        if (const float straight =
                glm::dot(unitOrZero(glm::vec3(glm::vec2(contact) - at, 0.0f)), glm::vec3(toGoal, 0.0f));
            straight > straightest) {
            straightest = straight;
            shooter = d;
        }
    }
    return shooter;
}

// `error` (degrees) cut so that a flick from `at` aimed at `contact`, turned by it, still meets the
// ball at `ball`, `reach` the sum of both radii: within most of the widest angle that meets it.
float errorThatMeets(const glm::vec2& at, const glm::vec2& ball, const glm::vec2& contact, float reach, float error) {
    const glm::vec2 b = ball - at, c = contact - at;
    const float offset = glm::degrees(std::atan2(b.x * c.y - b.y * c.x, glm::dot(b, c)));
    const float widest = easyAimError(glm::length(b), reach, 1.0f);
    return std::clamp(error, -widest - offset, widest - offset);
}

// Easy's disc nearest the ball's way to Easy's own goal, within `within` of it and nearer that goal
// than the ball; null when none is.
GameObject* easyBlocker(const ComputerSide& side, const glm::vec3& ball, float within) {
    const glm::vec2 own = PitchRules::goalMiddle(-side.attack);
    GameObject* blocker = nullptr;
    for (GameObject* d : *side.team)
        if (d->activeInHierarchy() && (d->transform().position().x - ball.x) * side.attack < 0.0f)
            if (const float l = distanceToSegment(glm::vec2(d->transform().position()), glm::vec2(ball), own);
                l < within) {
                within = l;
                blocker = d;
            }
    return blocker;
}

// The way `blocker` steps aside from the ball's way to its own goal: square to it, on the side the
// disc stands (the other when that side's touchline is near), and a little up the pitch.
glm::vec3 easyAside(const ComputerSide& side, const GameObject& blocker, const glm::vec3& ball) {
    const glm::vec2 own = PitchRules::goalMiddle(-side.attack);
    const glm::vec2 at(blocker.transform().position());
    const glm::vec2 line(unitOrZero(glm::vec3(own - glm::vec2(ball), 0.0f)));
    glm::vec2 away(-line.y, line.x);
    if (glm::dot(at - glm::vec2(ball), away) < 0.0f) away = -away;
    const float landing = at.y + away.y * 3.0f;
    if (landing > PitchRules::topBorder - 1.0f || landing < PitchRules::bottomBorder + 1.0f) away = -away;
    return unitOrZero(glm::vec3(away + glm::vec2(0.5f * side.attack, 0.0f), 0.0f));
}

// The ball still on its spot: the kick-off not yet taken.
bool atKickOffSpot(const glm::vec3& ball) { return glm::distance(glm::vec2(ball), PitchRules::kickOffSpot) < 0.05f; }

}  // namespace

std::unique_ptr<LookAheadPlanner> makePlanner(Scene& scene, const ComputerSide& side) {
    LookAheadPlanner::Side s;
    for (GameObject* d : *side.team)
        if (d->activeInHierarchy()) s.discs.push_back(d);
    if (s.discs.empty() || !side.ball) return nullptr;
    s.ball = side.ball;
    s.attackedGoal = side.attackedGoal;
    s.defendedGoal = side.defendedGoal;
    s.attack = side.attack;
    // Never stronger than a person's flick for the same team.
    s.impulse = std::min(glm::length(OpponentAI::flickImpulse({1.0f, 0.0f, 0.0f}, side.shootPower, side.power)),
                         FlickRules::strongestHumanFlick(side.power, side.match->maxDistance));
    s.discRadius = radiusOf(s.discs.front(), s.discRadius);
    s.ballRadius = radiusOf(side.ball, s.ballRadius);
    if (side.others)
        for (GameObject* d : *side.others)
            if (d->activeInHierarchy()) s.opponents.push_back(d);
    if (!s.opponents.empty()) s.opponentScale = s.opponents.front()->transform().localScale().z;
    s.opponentImpulse = glm::length(OpponentAI::flickImpulse({1.0f, 0.0f, 0.0f}, side.shootPower, side.othersPower));
    // At its own kick-off the choice is among the flicks that do not score at once, whose scores
    // are then needed in full: nothing is cut short.
    if (!atKickOffSpot(side.ball->transform().position())) s.spread = kHardSpread;
    float wait = 1.0f;
    if (side.match->isPenaltyKick) {
        // Thought over after the kicker's wait, at the penalty's strength, into the goal it faces.
        s.penalty = true;
        s.impulse = std::min(side.shootPower * kPenaltyStrength, s.impulse);
        if (side.attackedGoal) s.attack = side.attackedGoal->transform().position().x >= 0.0f ? 1.0f : -1.0f;
        wait = 0.0f;
    }
    return std::make_unique<LookAheadPlanner>(scene.physics(), std::move(s), wait, Time::fixedDeltaTime());
}

ComputerSide computerSideOf(Scene& scene, Match& match, Side sideOf, CpuLevel level) {
    const bool one = sideOf == Side::One;
    ComputerSide side;
    side.match = &match;
    side.side = sideOf;
    side.level = level;
    static const std::vector<GameObject*> none;
    GameObject* lineUpObject = scene.findWithTag(tags::PlayerAI);
    GameObject* computerObject = scene.findWithTag(tags::OpponentAI);
    const PlayerAI* lineUp = lineUpObject ? lineUpObject->getComponent<PlayerAI>() : nullptr;
    const OpponentAI* computer = computerObject ? computerObject->getComponent<OpponentAI>() : nullptr;
    side.team = one ? (lineUp ? &lineUp->playerTeam : &none) : (computer ? &computer->myTeam : &none);
    // Side 2 is the computer's discs, or in a match of two players the second person's.
    const std::vector<GameObject*>* sideTwo =
        match.gameMode == 1 ? (lineUp ? &lineUp->player2Team : &none) : (computer ? &computer->myTeam : &none);
    side.others = one ? sideTwo : (lineUp ? &lineUp->playerTeam : &none);
    side.power = teamPower(match, sideOf);
    side.othersPower = teamPower(match, otherSide(sideOf));
    side.ball = scene.findWithTag(tags::Ball);
    // Side 1's goal has a marker; side 2's mirrors it across the halfway line.
    if (GameObject* marker = scene.findWithTag(tags::PlayerBasketCenter)) {
        const glm::vec3 p = marker->transform().position();
        side.goalCentre = one ? glm::vec3(-p.x, p.y, p.z) : p;
    }
    side.attackedGoal = scene.findWithTag(one ? tags::OpponentGoalTrigger : tags::PlayerGoalTrigger);
    side.defendedGoal = scene.findWithTag(one ? tags::PlayerGoalTrigger : tags::OpponentGoalTrigger);
    side.gameController = scene.findWithTag(tags::GameController);
    side.attack = one ? 1.0f : -1.0f;
    return side;
}

glm::vec3 easyImpulse(const glm::vec3& impulse, float degrees, float strength) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)) * impulse * strength;
}

float easyAimError(float distance, float reach, float u) {
    const float widest = distance > reach ? glm::degrees(std::asin(reach / distance)) : 90.0f;
    return (2.0f * u - 1.0f) * kEasyReach * widest;
}

Routine computerFlick(Component& host, ComputerSide side) {
    Match& match = *side.match;
    std::unique_ptr<LookAheadPlanner> planner;
    if (side.level == CpuLevel::Hard && !match.isPenaltyKick) {
        const double until = Time::sceneTimePrecise() + 1.0;
        // Thought over once the discs stand where they can be hit, a few candidates a frame, the
        // flick no earlier than the usual 1 s.
        while (!discsCanBeHit(side) && !match.gameIsFinished && !match.goalHappened) co_await nextFrame();
        planner = makePlanner(host.scene(), side);
        if (planner)
            while (!planner->advance(kCandidatesPerFrame)) co_await nextFrame();
        while (Time::sceneTimePrecise() + 1e-9 < until) co_await nextFrame();
    } else {
        co_await waitSeconds(1.0f);
    }
    if (match.isPenaltyKick) co_await waitSeconds(Random::range(2.5f, 5.0f));
    if (side.level == CpuLevel::Hard && match.isPenaltyKick && !match.gameIsFinished && !match.goalHappened) {
        // The keeper has taken its place by now: the kicks are tried against where it stands.
        planner = makePlanner(host.scene(), side);
        if (planner)
            while (!planner->advance(kCandidatesPerFrame)) co_await nextFrame();
    }
    // The whistle may have gone, or a rolling ball gone in, while the computer waited: a flick now
    // would change a decided score or be lost in the goal sequence. The next round gives a new turn.
    if (match.gameIsFinished || match.goalHappened) co_return;
    const std::vector<GameObject*>& team = *side.team;
    if (team.empty() || !side.ball) {
        Log::error("The computer has no disc or no ball to play");
        co_return;
    }

    const glm::vec3 ball = side.ball->transform().position();
    GameObject*& bestShooter = *side.bestShooter;
    glm::vec3& directionToTarget = *side.directionToTarget;
    glm::vec3 force(0.0f);
    bestShooter = nullptr;
    if (planner && planner->best().disc) {
        // A spread among the near-best, and an aim a little off as a person's: no two seeds alike.
        // At its own kick-off (the ball still on its spot) it plays the ball on rather than shooting
        // straight at the goal, and its aim is looser, as far as still meets the ball when aimed at
        // its centre: no line-up gives it a sure goal.
        const bool kickOff = atKickOffSpot(ball);
        const float below = kickOff ? LookAheadPlanner::goalScore : std::numeric_limits<float>::infinity();
        const LookAheadPlanner::Flick& pick =
            match.isPenaltyKick ? planner->best() : planner->nearBest(kHardSpread, Random::value(), below);
        bestShooter = pick.disc;
        force = glm::vec3(pick.impulse, 0.0f);
        float error = kHardAimError;
        if (kickOff) {
            const float reach = radiusOf(bestShooter, 0.85f) + radiusOf(side.ball, 0.45f);
            const float distance = glm::distance(bestShooter->transform().position(), ball);
            error =
                std::max(kHardAimError, std::min(kHardKickOffAimError, std::abs(easyAimError(distance, reach, 1.0f))));
        }
        if (!match.isPenaltyKick) force = easyImpulse(force, Random::range(-error, error), 1.0f);
        directionToTarget = force;
    } else {
        float distance = 1000.0f;
        bestShooter = OpponentAI::closestBehindBall(team, ball, distance, side.attack);
        // Easy chases the ball with the disc nearest it from the wrong side, else takes any of its
        // discs, not the best placed: a beginner's choice.
        if (side.level == CpuLevel::Easy && !match.isPenaltyKick) {
            std::vector<GameObject*> onPitch;
            for (GameObject* d : team)
                if (d->activeInHierarchy()) onPitch.push_back(d);
            if (!onPitch.empty())
                bestShooter = onPitch[static_cast<std::size_t>(Random::range(0, static_cast<int>(onPitch.size())))];
            if (GameObject* chaser = easyChaser(onPitch, ball, side.attack)) bestShooter = chaser;
        }
        const bool near = bestShooter && distance >= 0.0f && distance <= 5.0f;
        if (!bestShooter) bestShooter = team[static_cast<std::size_t>(Random::range(0, static_cast<int>(team.size())))];
        Log::info("distanceCoef: " + formatNumber(near ? Random::range(1.0f, 2.5f) : Random::range(2.0f, 4.0f)));

        const glm::vec3 shooter = bestShooter->transform().position();
        const float s = bestShooter->transform().localScale().z;
        directionToTarget = OpponentAI::aimPoint(shooter, ball, side.goalCentre.value_or(ball), s) - shooter;

        if (!match.isPenaltyKick) {
            force = OpponentAI::flickImpulse(directionToTarget, side.shootPower, side.power);
        } else {
            const float sigma = Random::value() > 0.5f ? 1.0f : -1.0f;
            const float k = Random::range(1.55f, 4.75f);
            directionToTarget = glm::vec3(ball.x, ball.y - sigma * s / k, ball.z) - shooter;
            force = unitOrZero(directionToTarget) * side.shootPower * kPenaltyStrength;
        }
        if (side.level == CpuLevel::Easy) {
            // Straight at the ball, off by up to most of the angle that still meets it.
            const float reach = radiusOf(bestShooter, 0.85f) + radiusOf(side.ball, 0.45f);
            const glm::vec3 toBall = ball - shooter;
            const float off = easyAimError(glm::length(toBall), reach, Random::value());
            force = easyImpulse(unitOrZero(toBall) * glm::length(force), off, kEasyStrength);
            // A shot when the ball's way to the goal's middle is open (now and then a gap beside it
            // will do): a disc with a clear line behind the ball, at full strength, aimed to send the
            // ball there, a little off. Else Easy gives
            // way: a disc of its in the ball's way to its own goal steps aside instead of blocking.
            if (!match.isPenaltyKick) {
                GameObject* shooter = nullptr;
                glm::vec3 contact(0.0f);
                // The goal's middle it always looks at, a gap beside it now and then.
                const std::size_t spots = Random::value() < kEasyGapChance ? std::size(kEasyShotSpots) : 1;
                for (std::size_t i = 0; i < spots && !shooter; ++i) {
                    const float across = kEasyShotSpots[i];
                    const glm::vec3 goal = side.goalCentre.value_or(ball) + glm::vec3(0.0f, across, 0.0f);
                    const glm::vec2 toGoal(unitOrZero(glm::vec3(glm::vec2(goal - ball), 0.0f)));
                    contact = ball - glm::vec3(toGoal, 0.0f) * reach;
                    if (!wayBlocked(side, glm::vec2(ball), glm::vec2(goal), reach))
                        shooter = easyShooter(side, ball, contact, toGoal, reach);
                }
                if (shooter) {
                    bestShooter = shooter;
                    const glm::vec3 at = shooter->transform().position();
                    const float error =
                        errorThatMeets(glm::vec2(at), glm::vec2(ball), glm::vec2(contact), reach,
                                       kEasyShotAim * easyAimError(glm::distance(at, ball), reach, Random::value()));
                    force =
                        easyImpulse(OpponentAI::flickImpulse(contact - at, side.shootPower, side.power), error, 1.0f);
                } else if (GameObject* blocker = easyBlocker(side, ball, kEasyGivesWay * reach)) {
                    bestShooter = blocker;
                    force = OpponentAI::flickImpulse(easyAside(side, *blocker, ball), side.shootPower, side.power) *
                            kEasyStrength;
                }
            }
            directionToTarget = force;
        }
    }
    if (auto* body = bestShooter->getComponent<Rigidbody>()) body->addForce(force, ForceMode::Impulse);
    const float magnitude = glm::length(force);
    Log::info(bestShooter->name() + " shot the ball with a power of " + formatNumber(magnitude));
    ++(FlickRules::isShot(magnitude) ? match.shoots(side.side) : match.passes(side.side));

    if (auto* manager = side.gameController ? side.gameController->getComponent<MatchEvents>() : nullptr)
        host.startRoutine(manager->managePostShoot(side.side));
}

}  // namespace discup
