#pragma once
// One match: its set-up, score, turn, both sides' statistics, clocks and what the shot and goal
// aftermath needs. The match scene (match and shoot-out alike) owns one Match, made afresh when the
// scene is built, and hands it to its components; none reaches it through a static. A Match is a
// plain value: it can be copied and compared.
//
// What outlives one match scene is kept apart, in MatchRecord: what carries over into the next
// match scene (MatchCarry), the set-up handed to the next match scene by the demo and the
// simulations, and the last match played, which the state dump and the match summary show once
// its scene is gone.
#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/Side.h"

namespace discup {

class PrefsStore;

enum class CpuLevel { Easy = 0, Normal = 1, Hard = 2 };
// The level a stored "CpuLevel" names: 0 Easy, 1 Normal, 2 Hard; any other value Normal.
constexpr CpuLevel cpuLevelOf(int stored) {
    return stored == 0 ? CpuLevel::Easy : stored == 2 ? CpuLevel::Hard : CpuLevel::Normal;
}

// How a match is set up: what the configuration screen and the bracket stored, read once when the
// match scene is built (fromStore), or handed to the scene whole (the demo, the simulations).
struct MatchSetup {
    int gameMode = 0;                 // "GameMode": 0 against the computer, 1 two players
    std::optional<float> length;      // seconds, from "GameTime" 0..2; none keeps the previous match's
    bool storedPenalty = false;       // "IsPenalty" is 1
    bool penalty = false;             // a shoot-out: storedPenalty, or the scene the penalty choice names
    int tournament = 0;               // "IsTournament": 0 none, 1 the world cup, 2 a league
    int tournamentType = 0;           // "TournamentType": the league of a league tournament
    std::optional<int> playerFlag;    // "PlayerFlag", as stored (none when absent)
    std::optional<int> player2Flag;   // "Player2Flag"
    std::optional<int> opponentFlag;  // "OpponentFlag": the computer's team, the one the bracket drew
    int playerFormation = 0;          // "PlayerFormation", as stored (0 when absent)
    int player2Formation = 0;         // "Player2Formation"
    int opponentFormation = 0;        // "OpponentFormation"
    int gameField = 0;                // "GameField": the pitch picture
    std::array<std::optional<CpuLevel>, 2> computer;  // the computer's level per side; none for a human
    bool hintsDue = false;                            // "HintsShown" is not 1
    bool demo = false;                                // the main menu's demo match
    bool online = false;                              // an online match (OnlineSession)
    bool followsHost = false;              // an online guest: the host's game ends the match and passes the move
    PrefsStore* store = nullptr;           // where the match writes (rewards, records, formations, hints)
    std::shared_ptr<PrefsStore> ownStore;  // keeps a throwaway store alive while the match plays on it

    // The set-up the stored keys give for the match scene `scene`, writing back to `store`.
    static MatchSetup fromStore(PrefsStore& store, std::string_view scene);
    // A match of the computer against itself on a throwaway in-memory store (the demo, the
    // simulations), three minutes long, at the levels given; no team stored.
    static MatchSetup computerOnly(CpuLevel side1, CpuLevel side2);

    bool isTournament() const { return tournament == 1 || tournament == 2; }
    bool operator==(const MatchSetup&) const = default;

    // The team whose ratings `side` plays with: side 1 "PlayerFlag"; side 2 the drawn
    // "OpponentFlag" in a tournament (default 1, as its discs show), else "Player2Flag"; absent 0.
    int ratedTeam(Side side) const;
};

// The teams and formations the human line-up played (PlayerAI), as checked against the tables.
// Side 2's stay as the last two-player match left them in a match against the computer.
struct MatchLineUp {
    int playerFormation = 0;
    int playerFlag = 0;
    int player2Formation = 0;
    int player2Flag = 1;
    bool operator==(const MatchLineUp&) const = default;
};

// What carries over from one match scene to the next: the previous match's length (a stored
// length outside the table keeps it; before any match, three minutes) and the drawn score that
// extra time starts from.
struct MatchCarry {
    float length = 180.0f;                // seconds
    std::array<int, 2> extraTimeGoals{};  // the score carried into extra time, side 1 and side 2
    bool extraTime = false;               // the next match scene continues a drawn match
    // The last shoot-out's scoreboard, which a match scene without a shoot-out goes on showing.
    int penaltyRound = 1;
    std::vector<int> p1ResultArray, p2ResultArray;
    // The last line-up's teams and formations, which the next match scene starts from.
    MatchLineUp lineUp;
};

struct Match {
    MatchSetup setup;

    std::string player1Name = "Player_1";
    std::string player2Name = "Player_2";
    std::string cpuName = "CPU";
    glm::vec3 penaltyKickStartPosition{0.0f, -1.0f, -0.5f};
    glm::vec3 penaltyKickGKPosition{13.0f, -1.0f, -0.5f};
    glm::vec3 penaltyKickBallPosition{5.0f, -1.0f, -0.5f};
    glm::vec3 playerDestination{0.0f};  // side 1's spot for the next penalty
    glm::vec3 AIDestination{0.0f};      // side 2's spot for the next penalty
    int gameMode = 0;                   // 0 against the computer, 1 two players
    bool isPenaltyKick = false;
    int round = 0;                // whose move: odd side 1, even side 2; 1 or 2 once the match is set up
    float baseShootTime = 15.0f;  // seconds
    float maxDistance = 3.0f;     // longest aiming pull, world units
    bool playersTurn = false;
    bool opponentsTurn = false;
    float timeStepToAdvanceRound = 1.1f;  // seconds a shot is watched before the move passes
    bool goalHappened = false;            // a goal sequence is running
    bool shootHappened = false;           // a shot was taken and the hand-over is pending
    bool gameIsFinished = false;
    int goalLimit = 10;      // a score above this ends the match
    float gameTimer = 0.0f;  // match length, seconds
    int playerGoals = 0;
    int opponentGoals = 0;
    int playerGoalsExtra = 0;    // side 1's score carried into extra time
    int opponentGoalsExtra = 0;  // side 2's score carried into extra time
    bool exrtatime = false;      // the match continues a drawn one (the score above was carried in)
    int playerPasses = 0;
    int playerShoots = 0;
    int playerShootToGate = 0;
    int opponentPasses = 0;
    int opponentShoots = 0;
    int opponentShootToGate = 0;

    // The shoot-out's scoreboard: renewed by a shoot-out's set-up (PenaltyController), else the
    // last shoot-out's, carried over.
    int penaltyRound = 1;            // kick now being taken, 1..10; 11 after the last result
    std::vector<int> p1ResultArray;  // side 1's results in kick order: 1 goal, 0 miss
    std::vector<int> p2ResultArray;  // side 2's results
    MatchLineUp lineUp;              // set by the line-up on the first frame, else carried over

    // Turn permission: the flick of the turn is still to be made. The human flag serves every
    // human disc (and side 1's computer); the computer flag side 2's computer.
    bool humanMayFlick = true;
    bool computerMayFlick = true;

    // True while `side` has the move and its flick of this turn is still to be made.
    bool mayFlick(Side side) const;
    // `side` made its flick of this turn.
    void flickTaken(Side side);
    // A new turn: the side to move may flick once (in a two-player match the human flag is open to
    // whichever side has the move).
    void openTurn();
    // The side playing by hand or computer whose flick the human flag holds.
    bool playedByHuman(Side side) const { return side == Side::One || gameMode == 1; }

    // A side's shot and pass counters.
    int& shoots(Side side) { return side == Side::One ? playerShoots : opponentShoots; }
    int& passes(Side side) { return side == Side::One ? playerPasses : opponentPasses; }

    // Applies the set-up and what carries over (extra time's score, the previous length) and
    // records the length for the next match.
    void begin(MatchSetup s, MatchCarry& carry);

    // Every field into the state dump, keyed by its name.
    void dumpState(nlohmann::json& state) const;

    bool operator==(const Match&) const = default;
};

// What lives beside the match scenes for the whole program: the running match, the last one, what
// carries over and a set-up handed to the next match scene.
class MatchRecord {
public:
    // The running match scene's match; null outside a match scene.
    static Match* live();
    // The running match, else the last one played (program-start values before any).
    static const Match& shown();
    // A match scene's match from its set-up to its end; at the end it becomes the last one.
    static void open(Match& match);
    static void close(const Match& match);
    static MatchCarry& carry();
    // The next match scene built plays `setup` instead of reading the store (once).
    static void handOver(MatchSetup setup);
    static std::optional<MatchSetup> takeHandedOver();
    // The state dump's match fields, from shown().
    static void dumpState(nlohmann::json& state);
};

}  // namespace discup
