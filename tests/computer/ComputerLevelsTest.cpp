#include <glm/geometric.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/Simulate.h"
#include "computer/ComputerFlick.h"
#include "computer/CpuLevel.h"
#include "computer/LookAheadPlanner.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsCopy.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/PitchRules.h"
#include "teams/FormationManager.h"
#include "tests/support/PenaltyWorld.h"

namespace discup::test {
namespace {

class Levels : public MatchWorld {
protected:
    void ready() {
        loadMatch();
        runFor(1.2);
    }
    OpponentAI& computer() { return *scene().findWithTag("opponentAI")->getComponent<OpponentAI>(); }
    void place(const std::string& name, float x, float y) {
        GameObject& o = object(name);
        o.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
        o.transform().setPosition({x, y, o.transform().position().z});
    }
    // Only the computer's first disc and the ball stay on the pitch, at the given spots.
    void fixture(glm::vec2 disc, glm::vec2 ball) {
        ready();
        clearPitchBut("Opponent-Player-1");
        place("Opponent-Player-1", disc.x, disc.y);
        place("Ball", ball.x, ball.y);
        frames(1);
    }
    std::unique_ptr<LookAheadPlanner> plan() {
        std::unique_ptr<LookAheadPlanner> planner = makePlanner(scene(), computer().computerSide());
        while (!planner->advance(8)) {
        }
        return planner;
    }
    // Plays `flick` in the match itself and watches it for `seconds`.
    void play(const LookAheadPlanner::Flick& flick, double seconds) {
        flick.disc->getComponent<Rigidbody>()->addForce(glm::vec3(flick.impulse, 0.0f), ForceMode::Impulse);
        runFor(seconds);
    }
    float lastPower() {
        const std::string marker = " shot the ball with a power of ";
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (auto at = it->find(marker); at != std::string::npos) return std::stof(it->substr(at + marker.size()));
        return -1.0f;
    }
};

TEST_F(Levels, LevelComesFromTheStoreAndAnythingElseIsNormal) {
    struct Case {
        int stored;  // -1: no key
        CpuLevel expected;
    } cases[] = {{-1, CpuLevel::Normal}, {0, CpuLevel::Easy},   {1, CpuLevel::Normal},
                 {2, CpuLevel::Hard},    {3, CpuLevel::Normal}, {-7, CpuLevel::Normal}};
    for (const Case& c : cases) {
        store->deleteAll();
        if (c.stored != -1) Prefs::setInt("CpuLevel", c.stored);
        EXPECT_EQ(storedCpuLevel(), c.expected) << "stored " << c.stored;
        EXPECT_EQ(MatchSetup::fromStore(*store, "GameWorld").computer[1], c.expected) << "stored " << c.stored;
    }
    EXPECT_EQ(MatchSetup::computerOnly(CpuLevel::Normal, CpuLevel::Easy).computer[1], CpuLevel::Easy)
        << "the simulator's choice wins over the store";
    EXPECT_EQ(parseCpuLevel("hard"), CpuLevel::Hard);
    EXPECT_EQ(parseCpuLevel("Hard"), std::nullopt);
}

TEST_F(Levels, EachLevelFlicksOneSecondIntoItsTurnEasyWeakerThanNormal) {
    struct Case {
        int stored;
        float minPower, maxPower;
    } cases[] = {{1, 39.35f, 39.37f}, {0, 39.36f * 0.6f - 0.01f, 39.36f * 0.6f + 0.01f}, {2, 1.0f, 39.37f}};
    for (const Case& c : cases) {
        store->deleteAll();
        Prefs::setInt("Player2Flag", 10);  // power 7: a Normal flick of 39.36
        Prefs::setInt("CpuLevel", c.stored);
        ready();
        log.clear();
        manager().setNewRound(1);
        runFor(0.95);
        EXPECT_EQ(lastPower(), -1.0f) << "level " << c.stored << " flicked early";
        runFor(0.1);
        const float p = lastPower();
        EXPECT_GE(p, c.minPower) << "level " << c.stored;
        EXPECT_LE(p, c.maxPower) << "level " << c.stored;
        EXPECT_EQ(liveMatch().opponentShoots + liveMatch().opponentPasses, 1);
    }
}

TEST_F(Levels, PlannerFindsTheFlickThatScores) {
    // The disc stands off the line from the ball to side 1's goal: straight at the ball misses.
    fixture({-6.0f, 4.0f}, {-10.5f, 0.5f});
    std::unique_ptr<LookAheadPlanner> planner = plan();
    ASSERT_NE(planner->best().disc, nullptr);
    EXPECT_GE(planner->best().score, 900.0f) << "a goal in the copy";
    play(planner->best(), 3.0);
    EXPECT_EQ(liveMatch().opponentGoals, 1);
    EXPECT_EQ(liveMatch().playerGoals, 0);
}

TEST_F(Levels, PlannerAvoidsTheFlickThatDeflectsIntoItsOwnNet) {
    // The ball lies in front of the computer's own goal, the disc on the far side of it.
    fixture({9.0f, -1.0f}, {12.3f, -1.0f});
    std::unique_ptr<LookAheadPlanner> planner = plan();
    const std::unique_ptr<PhysicsCopy> now = scene().physics().copy();
    const glm::vec3 straight = glm::normalize(position("Ball") - position("Opponent-Player-1")) * 39.36f;
    const LookAheadPlanner::Outcome obvious =
        planner->simulate(*now, {&object("Opponent-Player-1"), {straight.x, straight.y}, 0.0f});
    ASSERT_TRUE(obvious.ownGoal) << "the fixture's obvious flick goes into the computer's own net";
    ASSERT_NE(planner->best().disc, nullptr);
    EXPECT_GT(planner->best().score, -500.0f);
    play(planner->best(), 4.0);
    EXPECT_EQ(liveMatch().playerGoals, 0) << "no own goal";
}

TEST_F(Levels, HardNeverFlicksHarderThanAPersonOfTheSameTeam) {
    struct Case {
        int team;
        float power;
    } cases[] = {{10, 7.0f}, {1, 8.0f}, {3, 9.0f}, {0, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "team power " << c.power);
        store->deleteAll();
        Prefs::setInt("Player2Flag", c.team);
        Prefs::setInt("CpuLevel", 2);
        ready();
        const float maxPull = liveMatch().maxDistance;
        const float person = FlickRules::strongestHumanFlick(c.power, maxPull);
        // The person's strongest flick is the pull just short of the cut, or the full pull.
        EXPECT_GE(person, FlickRules::humanFlick(maxPull, c.power, maxPull));
        for (float pull = 0.0f; pull <= 4.0f; pull += 0.01f)
            EXPECT_LE(FlickRules::humanFlick(pull, c.power, maxPull), person) << "pull " << pull;
        std::unique_ptr<LookAheadPlanner> planner = plan();
        for (float u = 0.0f; u <= 1.0f; u += 0.02f)
            EXPECT_LE(glm::length(planner->nearBest(1e9f, u).impulse), person + 1e-4f);
        log.clear();
        manager().setNewRound(1);
        runFor(2.5);
        EXPECT_GT(lastPower(), 0.0f) << "the computer flicked";
        EXPECT_LE(lastPower(), person + 1e-4f);
    }
}

TEST_F(Levels, EasysFlickReachesTheBallFromTwoToEightBehindIt) {
    for (float behind : {2.0f, 4.0f, 6.0f, 8.0f})
        for (unsigned seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(testing::Message() << behind << " behind, seed " << seed);
            store->deleteAll();
            Prefs::setInt("CpuLevel", 0);
            Random::seed(seed);
            const glm::vec2 ball{-2.0f, -1.0f + 0.4f * static_cast<float>(seed)};
            fixture({ball.x + behind, -1.0f}, ball);
            manager().setNewRound(1);
            runFor(3.0);
            EXPECT_GT(glm::distance(glm::vec2(position("Ball")), ball), 0.2f) << "the ball moved";
        }
}

TEST_F(Levels, EasyShootsAtAnOpenGoalElseStepsOutOfTheBallsWayElseChases) {
    // Easy (side 2) attacks -x. Disc 1 stands between the ball and the goal Easy attacks (its
    // chaser) or off that way, disc 2 behind the ball in line with that goal or up on the wing,
    // disc 3 out on the other wing; disc 4, when placed, in the ball's way to Easy's own goal.
    struct Case {
        const char* what;
        glm::vec2 chaser;  // disc 1
        glm::vec2 second;  // disc 2
        bool inTheWay;     // disc 4 placed
        const char* flicker;
        bool ballMoves;
    } cases[] = {
        {"open goal: a shot by the disc in line", {-5.0f, 6.0f}, {2.0f, -1.0f}, false, "Opponent-Player-2", true},
        {"goal blocked: the disc in its own goal's way steps aside",
         {-5.0f, -1.5f},
         {6.0f, 5.0f},
         true,
         "Opponent-Player-4",
         false},
        {"goal blocked, own way clear: the chaser", {-5.0f, -1.5f}, {6.0f, 5.0f}, false, "Opponent-Player-1", true},
    };
    const glm::vec2 ball{-2.0f, -1.0f};
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            store->deleteAll();
            Prefs::setInt("CpuLevel", 0);
            Random::seed(seed);
            fixture(c.chaser, ball);
            for (const char* name : {"Opponent-Player-2", "Opponent-Player-3", "Opponent-Player-4"})
                object(name).setActive(name != std::string("Opponent-Player-4") || c.inTheWay);
            place("Opponent-Player-2", c.second.x, c.second.y);
            place("Opponent-Player-3", 6.0f, -8.0f);
            place("Opponent-Player-4", 2.0f, -1.2f);
            frames(1);
            const glm::vec2 wayFrom = position("Opponent-Player-4");
            log.clear();
            manager().setNewRound(1);
            runFor(2.0);
            std::string flicker;
            for (const std::string& line : log)
                if (auto at = line.find(" shot the ball"); at != std::string::npos)
                    flicker = line.substr(line.find(' ') + 1, at - line.find(' ') - 1);
            EXPECT_EQ(flicker, c.flicker);
            EXPECT_EQ(glm::distance(glm::vec2(position("Ball")), ball) > 0.2f, c.ballMoves) << "the ball moved";
            if (c.flicker == std::string("Opponent-Player-2")) {
                EXPECT_LT(position("Ball").x, ball.x - 2.0f) << "the shot sends the ball toward the goal";
            }
            if (c.flicker == std::string("Opponent-Player-4")) {
                EXPECT_GT(std::abs(position("Opponent-Player-4").y - ball.y), std::abs(wayFrom.y - ball.y) + 1.0f)
                    << "stepped aside from the ball's way";
            }
        }
}

TEST_F(Levels, EasysChoiceIsTheSameMirroredOnEitherSide) {
    // Easy plays side 2 against a person, or side 1 of a two-players match (side 2 a person's). Its
    // disc 1 stands nearer the goal it attacks than the ball (its chaser), disc 2 behind the ball
    // with a clear line to it (its shooter). A disc of the other side, when placed, stands in the
    // ball's way to the goal: further out it closes the whole mouth, and the chaser flicks; on the
    // goal line it closes the middle only, and over the seeds Easy now and then shoots past it.
    struct Seat {
        Side easy;
        const char* mine;    // Easy's disc names, without the number
        const char* theirs;  // the other side's first disc
    } seats[] = {{Side::Two, "Opponent-Player-", "PlayerUnit-1"}, {Side::One, "PlayerUnit-", "Player2Unit-1"}};
    struct Case {
        const char* what;
        std::optional<float> theirsAt;  // x of the other side's disc, on the ball's line
        bool shots, chases;             // over the seeds, the shooter flicks / the chaser flicks
    } cases[] = {{"open goal", std::nullopt, true, false},
                 {"mouth closed", -9.0f, false, true},
                 {"middle closed", -14.0f, true, true}};
    for (const Seat& seat : seats)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "Easy on side " << (seat.easy == Side::One ? 1 : 2) << ", " << c.what);
            bool shot = false, chased = false;
            for (unsigned seed = 1; seed <= 8; ++seed) {
                store->deleteAll();
                MatchSetup setup = MatchSetup::fromStore(*store, "GameWorld");
                setup.computer = {};
                setup.computer[seat.easy == Side::One ? 0 : 1] = CpuLevel::Easy;
                setup.gameMode = seat.easy == Side::One ? 1 : 0;
                MatchRecord::handOver(setup);
                Random::seed(seed);
                ready();
                // Side 2's spots; side 1's are these mirrored across the halfway line.
                const float m = seat.easy == Side::One ? -1.0f : 1.0f;
                const std::string mine = seat.mine;
                clearPitchBut(mine + "1");
                object(mine + "2").setActive(true);
                object(seat.theirs).setActive(c.theirsAt.has_value());
                place(mine + "1", m * -5.0f, 6.0f);
                place(mine + "2", m * 3.0f, 2.5f);
                place(seat.theirs, m * c.theirsAt.value_or(-9.0f), -1.0f);
                place("Ball", m * -2.0f, -1.0f);
                frames(1);
                log.clear();
                manager().setNewRound(seat.easy == Side::One ? 2 : 1);
                runFor(2.0);
                std::string flicker;
                for (const std::string& line : log)
                    if (auto at = line.find(" shot the ball"); at != std::string::npos)
                        flicker = line.substr(line.find(' ') + 1, at - line.find(' ') - 1);
                EXPECT_TRUE(flicker == mine + "1" || flicker == mine + "2") << "seed " << seed << ": " << flicker;
                shot = shot || flicker == mine + "2";
                chased = chased || flicker == mine + "1";
            }
            EXPECT_EQ(shot, c.shots);
            EXPECT_EQ(chased, c.chases);
        }
}

TEST_F(Levels, EasysKeeperLinesUpBesideItsGoalInEveryFormation) {
    // Unit 1 of side 2 is its keeper: in the goal mouth at the other levels, beside it at Easy.
    for (int formation = 0; formation < FormationManager::formations; ++formation)
        for (int level : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "formation " << formation << ", level " << level);
            store->deleteAll();
            Prefs::setInt("OpponentFormation", formation);
            Prefs::setInt("CpuLevel", level);
            loadMatch();
            runFor(1.2);
            const glm::vec3 keeper = position("Opponent-Player-1");
            const bool inMouth = keeper.y > PitchRules::mouthBottom && keeper.y < PitchRules::mouthTop;
            EXPECT_EQ(inMouth, level != 0) << keeper.x << ", " << keeper.y;
            for (int unit = 2; unit <= 5; ++unit)
                EXPECT_GT(glm::distance(keeper, position("Opponent-Player-" + std::to_string(unit))), 1.8f)
                    << "unit " << unit << " stands clear of the keeper";
        }
}

// Hard on side 1 kicks off against Hard: over the seeds, the first 10 s of a line-up pair do not
// always bring side 1 a goal, and the ball always moves.
TEST_F(Levels, HardsKickOffIsNoSureGoalFromAnyLineUp) {
    constexpr unsigned kSeeds = 3;
    for (int mine = 0; mine < 5; ++mine)
        for (int theirs = 0; theirs < 5; ++theirs) {
            SCOPED_TRACE(testing::Message() << "formations " << mine << " against " << theirs);
            unsigned goals = 0;
            for (unsigned seed = 1; seed <= kSeeds; ++seed) {
                store->deleteAll();
                Prefs::setInt("PlayerFormation", mine);
                Prefs::setInt("OpponentFormation", theirs);
                Prefs::setInt("CpuLevel", 2);
                MatchSetup setup = MatchSetup::fromStore(*store, "GameWorld");
                setup.computer[0] = CpuLevel::Hard;
                MatchRecord::handOver(setup);
                Random::seed(seed);
                loadMatch();
                const glm::vec3 spot = position("Ball");
                float moved = 0.0f;
                for (int f = 0; f < 600 && liveMatch().playerGoals == 0; ++f) {
                    frames(1);
                    moved = std::max(moved, glm::distance(position("Ball"), spot));
                }
                goals += liveMatch().playerGoals > 0;
                EXPECT_GT(moved, 0.5f) << "seed " << seed << ": the ball moved";
            }
            EXPECT_LT(goals, kSeeds) << "a goal within 10 s of every seed's kick-off";
        }
}

using HardPenalties = PenaltyWorld;

TEST_F(HardPenalties, HardScoresMostKicksAgainstAKeeperOnItsSpot) {
    // Side 1 scores every kick and never touches its keeper, so the computer takes all five kicks
    // against a keeper standing on its spot, unless its misses decide the shoot-out first.
    int goals = 0, kicks = 0;
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Prefs::setInt("CpuLevel", 2);
        Random::seed(seed);
        loadMatch("PenaltyWorld");
        runFor(1.5);
        while (!liveMatch().gameIsFinished && liveMatch().penaltyRound <= PC::kicks) {
            kick(true);
            if (liveMatch().gameIsFinished) break;
            const int round = liveMatch().penaltyRound;
            ASSERT_TRUE(runUntil([&] { return kickDone(round); }, 12.0)) << "the computer's kick in round " << round;
            EXPECT_NEAR(position("PlayerUnit-1").y, -1.0f, 1e-3f) << "the keeper stayed on its spot";
        }
        kicks += static_cast<int>(liveMatch().p2ResultArray.size());
        for (int r : liveMatch().p2ResultArray) goals += r == 1;
    }
    ASSERT_GE(kicks, 9);
    EXPECT_GE(goals * 10, kicks * 8) << goals << " goals of " << kicks << " kicks";
}

TEST_F(Levels, SimulatorSeatsTheFirstPlayerOnBothSidesAndCountsItsResults) {
    const SimulationResult r = simulateMatches(4, CpuLevel::Hard, CpuLevel::Easy, 11);
    EXPECT_EQ(r.matches, 4);
    EXPECT_EQ(r.wins + r.draws + r.losses, 4);
    EXPECT_EQ(r.asSide1.matches, 2);
    EXPECT_EQ(r.asSide2.matches, 2);
    EXPECT_EQ(r.asSide1.goalsFor + r.asSide2.goalsFor, r.goalsFor);
    EXPECT_EQ(r.asSide1.ownGoalsAgainst + r.asSide2.ownGoalsAgainst, r.ownGoalsAgainst);
    EXPECT_GT(r.asSide1.goalsFor, 0) << "hard scores against easy from side 1";
    EXPECT_GT(r.asSide2.goalsFor, 0) << "... and from side 2";
    EXPECT_LE(r.ownGoalsFor, r.goalsFor);
    EXPECT_GT(r.cpuMsPerMatch, 0.0);
    EXPECT_FALSE(MatchSetup::fromStore(*store, "GameWorld").computer[0]) << "levels put back";
    EXPECT_EQ(Prefs::store(), store.get()) << "the player's store put back";
    EXPECT_FALSE(Prefs::hasKey("PlayerWins")) << "nothing written to the player's store";

    std::ostringstream json;
    printSimulation(json, r, CpuLevel::Hard, CpuLevel::Easy, 11, true);
    const nlohmann::json j = nlohmann::json::parse(json.str());
    for (const char* field : {"matches", "wins", "draws", "losses", "goalsFor", "goalsAgainst", "ownGoalsFor",
                              "ownGoalsAgainst", "cpuMsPerMatch"})
        EXPECT_TRUE(j.contains(field)) << field;
    EXPECT_EQ(j["goalsFor"], r.goalsFor);
    EXPECT_EQ(j["asSide2"]["goalsAgainst"], r.asSide2.goalsAgainst);
    std::ostringstream table;
    printSimulation(table, r, CpuLevel::Hard, CpuLevel::Easy, 11, false);
    EXPECT_NE(table.str().find("hard against easy, 4 matches from seed 11, hard on side 1 in half of them"),
              std::string::npos)
        << table.str();
}

TEST_F(Levels, SimulatorReadsTheScoreBeforeAPressAtTheWhistleLoadsAnotherScene) {
    // In this match the stand-in's last press lands on the end screen's Restart button.
    const SimulationResult r = simulateMatches(1, CpuLevel::Normal, StandInKind::Careful, 4968, 1);
    EXPECT_EQ(r.matches, 1);
    EXPECT_LT(r.goalsFor + r.goalsAgainst, 40) << "a score from the match, not from freed memory";
}

TEST_F(Levels, SimulatorGivesTheSameResultsOnSeveralProcessesAsOnOne) {
    // A stand-in on side 2 makes half the matches two-player ones: both seatings are compared.
    for (const auto& [a, b] : {std::pair<SimPlayer, SimPlayer>{CpuLevel::Normal, StandInKind::Naive},
                               std::pair<SimPlayer, SimPlayer>{CpuLevel::Easy, CpuLevel::Normal}}) {
        SCOPED_TRACE(std::string(simPlayerName(a)) + ":" + simPlayerName(b));
        const SimulationResult one = simulateMatches(5, a, b, 3, 1);
        const SimulationResult three = simulateMatches(5, a, b, 3, 3);
        EXPECT_EQ(static_cast<const SeatResult&>(one), static_cast<const SeatResult&>(three));
        EXPECT_EQ(one.asSide1, three.asSide1);
        EXPECT_EQ(one.asSide2, three.asSide2);
        EXPECT_GT(one.goalsFor + one.goalsAgainst, 0) << "the matches were played";
    }
}

}  // namespace
}  // namespace discup::test
