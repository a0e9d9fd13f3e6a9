/*
 * Builds a match's set-up from stored keys or for computer play, applies it to a Match, and keeps
 * what must survive between matches. A set-up goes into Match::begin together with the carry,
 * which fills in a missing length and supplies the earlier scoreboard and line-up. Turn permission
 * lives in two flags that openTurn sets and flickTaken clears. MatchRecord works on one
 * program-wide record: open points it at the running match, and close copies that match and
 * refreshes the carry for the next begin.
 */
#include "state/Match.h"

#include <nlohmann/json.hpp>
#include <type_traits>
#include <variant>

#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"
#include "state/Themes.h"

namespace discup {

namespace {

// One field of the state dump: its name (also the member's) and where it lives in a Match.
struct MatchField {
    const char* name;
    // One table can hold fields of five types because each entry is a pointer to member; dumpState
    // visits the variant to reach the value.
    std::variant<int Match::*, bool Match::*, float Match::*, std::string Match::*, glm::vec3 Match::*> field;
};

// Every dumped field, in declaration order.
const MatchField kFields[] = {
    {"player1Name", &Match::player1Name},
    {"player2Name", &Match::player2Name},
    {"cpuName", &Match::cpuName},
    {"penaltyKickStartPosition", &Match::penaltyKickStartPosition},
    {"penaltyKickGKPosition", &Match::penaltyKickGKPosition},
    {"penaltyKickBallPosition", &Match::penaltyKickBallPosition},
    {"playerDestination", &Match::playerDestination},
    {"AIDestination", &Match::AIDestination},
    {"gameMode", &Match::gameMode},
    {"isPenaltyKick", &Match::isPenaltyKick},
    {"round", &Match::round},
    {"baseShootTime", &Match::baseShootTime},
    {"maxDistance", &Match::maxDistance},
    {"playersTurn", &Match::playersTurn},
    {"opponentsTurn", &Match::opponentsTurn},
    {"timeStepToAdvanceRound", &Match::timeStepToAdvanceRound},
    {"goalHappened", &Match::goalHappened},
    {"shootHappened", &Match::shootHappened},
    {"gameIsFinished", &Match::gameIsFinished},
    {"goalLimit", &Match::goalLimit},
    {"gameTimer", &Match::gameTimer},
    {"playerGoals", &Match::playerGoals},
    {"opponentGoals", &Match::opponentGoals},
    {"playerGoalsExtra", &Match::playerGoalsExtra},
    {"opponentGoalsExtra", &Match::opponentGoalsExtra},
    {"exrtatime", &Match::exrtatime},
    {"playerPasses", &Match::playerPasses},
    {"playerShoots", &Match::playerShoots},
    {"playerShootToGate", &Match::playerShootToGate},
    {"opponentPasses", &Match::opponentPasses},
    {"opponentShoots", &Match::opponentShoots},
    {"opponentShootToGate", &Match::opponentShootToGate},
};

// Overload resolution prefers this plain function to the template below, so a vector becomes an
// array of x, y and z.
nlohmann::json toJson(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
template <class T>
nlohmann::json toJson(const T& v) {
    return v;
}

// Tells an absent key from a stored 0, which ratedTeam needs for its defaults.
std::optional<int> storedInt(PrefsStore& store, const char* key) {
    return store.hasKey(key) ? std::optional<int>(store.getInt(key)) : std::nullopt;
}

struct Record {
    Match* live = nullptr;
    Match last;
    MatchCarry carry;
    std::optional<MatchSetup> handedOver;
};

// Built on first use, so callers do not depend on the initialization order of globals.
Record& record() {
    static Record r;
    return r;
}

}  // namespace

MatchSetup MatchSetup::fromStore(PrefsStore& store, std::string_view scene) {
    MatchSetup s;
    s.gameMode = store.getInt(keys::GameMode);
    // A value outside 0..2 leaves length empty, and begin then takes the carried length.
    switch (store.getInt(keys::GameTime)) {
        case 0:
            s.length = 180.0f;
            break;
        case 1:
            s.length = 300.0f;
            break;
        case 2:
            s.length = 480.0f;
            break;
        default:
            break;  // keeps the previous match's length
    }
    s.storedPenalty = store.getInt(keys::IsPenalty) == 1;
    const Theme* named = themeOfPenalty(store.getInt(keys::PenaltyMode), store.getInt(keys::PenaltyModeLeague));
    // A penalty choice found in the themes counts only when its scene is the one being built; the
    // stored flag counts for any scene.
    s.penalty = s.storedPenalty || (named && named->match.penaltyScene == scene);
    s.tournament = store.getInt(keys::IsTournament);
    s.tournamentType = store.getInt(keys::TournamentType);
    s.playerFlag = storedInt(store, keys::PlayerFlag);
    s.player2Flag = storedInt(store, keys::Player2Flag);
    s.opponentFlag = storedInt(store, keys::OpponentFlag);
    s.playerFormation = store.getInt(keys::PlayerFormation);
    s.player2Formation = store.getInt(keys::Player2Formation);
    s.opponentFormation = store.getInt(keys::OpponentFormation);
    s.gameField = store.getInt(keys::GameField);
    // Index 1 is side 2. Side 1 stays empty here, and in a two-player match both do.
    if (s.gameMode != 1) s.computer[1] = cpuLevelOf(store.getInt(keys::CpuLevel, 1));
    s.hintsDue = store.getInt(keys::HintsShown) != 1;
    // Not owned: the caller's store must outlive the set-up's use of it.
    s.store = &store;
    return s;
}

MatchSetup MatchSetup::computerOnly(CpuLevel side1, CpuLevel side2) {
    MatchSetup s;
    s.length = 180.0f;
    s.computer = {side1, side2};
    // Shared ownership lets copies of the set-up keep the store alive, while the raw pointer below
    // is what a match writes through.
    s.ownStore = std::make_shared<PrefsStore>(":memory:");
    s.store = s.ownStore.get();
    return s;
}

int MatchSetup::ratedTeam(Side side) const {
    if (side == Side::One) return playerFlag.value_or(0);
    return isTournament() ? opponentFlag.value_or(1) : player2Flag.value_or(0);
}

// Needs both the turn and an unspent flag. Against the computer each side has its own flag; with
// two players both sides share the human one.
bool Match::mayFlick(Side side) const {
    const bool inTurn = side == Side::One ? playersTurn : opponentsTurn;
    return inTurn && (playedByHuman(side) ? humanMayFlick : computerMayFlick);
}

void Match::flickTaken(Side side) { (playedByHuman(side) ? humanMayFlick : computerMayFlick) = false; }

// Reads the turn fields, so they must be set first. Against the computer on side 2's turn this
// gives human false, computer true.
void Match::openTurn() {
    humanMayFlick = playersTurn || gameMode == 1;
    computerMayFlick = opponentsTurn;
}

void Match::begin(MatchSetup s, MatchCarry& carry) {
    setup = std::move(s);
    gameMode = setup.gameMode;
    isPenaltyKick = setup.penalty;
    round = 1;
    // Writing the result back makes a length persist: after a 300 second match, a set-up without a
    // length also gets 300.
    gameTimer = setup.length.value_or(carry.length);
    carry.length = gameTimer;
    playerGoalsExtra = carry.extraTimeGoals[0];
    opponentGoalsExtra = carry.extraTimeGoals[1];
    // The flag is used up here, so the match after this one does not count as extra time unless it
    // is set again.
    if (carry.extraTime) {
        exrtatime = true;
        carry.extraTime = false;
    }
    penaltyRound = carry.penaltyRound;
    p1ResultArray = carry.p1ResultArray;
    p2ResultArray = carry.p2ResultArray;
    lineUp = carry.lineUp;
}

void Match::dumpState(nlohmann::json& state) const {
    for (const MatchField& f : kFields)
        std::visit([&](auto member) { state[f.name] = toJson(this->*member); }, f.field);
}

Match* MatchRecord::live() { return record().live; }

const Match& MatchRecord::shown() { return record().live ? *record().live : record().last; }

// Keeps only the address, so the match must stay in place until it is closed.
void MatchRecord::open(Match& match) { record().live = &match; }

void MatchRecord::close(const Match& match) {
    Record& r = record();
    // If another match was opened before this one closed, the live pointer stays on that one.
    if (r.live == &match) r.live = nullptr;
    r.last = match;
    // The copy above shares ownership of the store, so it is released here, and the raw pointer is
    // cleared so that it cannot dangle.
    r.last.setup.ownStore.reset();  // a throwaway store goes with its match
    r.last.setup.store = nullptr;
    r.carry.length = match.gameTimer;
    r.carry.penaltyRound = match.penaltyRound;
    r.carry.p1ResultArray = match.p1ResultArray;
    r.carry.p2ResultArray = match.p2ResultArray;
    r.carry.lineUp = match.lineUp;
}

MatchCarry& MatchRecord::carry() { return record().carry; }

void MatchRecord::handOver(MatchSetup setup) { record().handedOver = std::move(setup); }

// The exchange leaves the slot empty, so a second call returns none; merely moving from the
// optional would leave it engaged.
std::optional<MatchSetup> MatchRecord::takeHandedOver() { return std::exchange(record().handedOver, std::nullopt); }

void MatchRecord::dumpState(nlohmann::json& state) { shown().dumpState(state); }

}  // namespace discup
