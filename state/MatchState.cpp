/*
 * Keeps the shared match fields and drives both their reset and their dump from one table,
 * kFields, which pairs a pointer to each field with its name and start value. Resetting walks the
 * table and writes the start values through the pointers; dumping walks it and reads the current
 * values out. At program start the fields are defined first, then the table, then kStarted, whose
 * initialiser runs the reset, so that order must stay. Static initialisers in other source files
 * may run earlier and would then see empty or zero fields.
 */
#include "state/MatchState.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <variant>

namespace discup {

// These definitions carry no values because kFields supplies them. A field defined here without a
// row there would start empty or zero, keep its value through a reset and be absent from the dump.
std::string MatchState::player1Name;
std::string MatchState::player2Name;
std::string MatchState::cpuName;
glm::vec3 MatchState::penaltyKickStartPosition;
glm::vec3 MatchState::penaltyKickGKPosition;
glm::vec3 MatchState::penaltyKickBallPosition;
glm::vec3 MatchState::playerDestination;
glm::vec3 MatchState::AIDestination;
int MatchState::gameMode;
bool MatchState::isPenaltyKick;
int MatchState::round;
float MatchState::baseShootTime;
float MatchState::maxDistance;
bool MatchState::playersTurn;
bool MatchState::opponentsTurn;
float MatchState::timeStepToAdvanceRound;
bool MatchState::goalHappened;
bool MatchState::shootHappened;
bool MatchState::gameIsFinished;
int MatchState::goalLimit;
float MatchState::gameTimer;
int MatchState::playerGoals;
int MatchState::opponentGoals;
int MatchState::playerGoalsExtra;
int MatchState::opponentGoalsExtra;
bool MatchState::exrtatime;
int MatchState::playerPasses;
int MatchState::playerShoots;
int MatchState::playerShootToGate;
int MatchState::opponentPasses;
int MatchState::opponentShoots;
int MatchState::opponentShootToGate;

namespace {

using M = MatchState;

// One shared field: its name (also its state-dump key), where it lives and its program-start value.
// The value's type is the field's type.
struct MatchField {
    const char* name;
    std::variant<int*, bool*, float*, std::string*, glm::vec3*> field;
    // The literal's type picks the alternative, so it must match the field exactly: 3.0f suits a
    // float field, while a plain 3 would be held as an int and make std::get<float> throw during
    // the reset at program start.
    std::variant<int, bool, float, std::string_view, glm::vec3> start;
};

// Every shared field, in declaration order.
const MatchField kFields[] = {
    {"player1Name", &M::player1Name, std::string_view("Player_1")},
    {"player2Name", &M::player2Name, std::string_view("Player_2")},
    {"cpuName", &M::cpuName, std::string_view("CPU")},
    {"penaltyKickStartPosition", &M::penaltyKickStartPosition, glm::vec3{0.0f, -1.0f, -0.5f}},
    {"penaltyKickGKPosition", &M::penaltyKickGKPosition, glm::vec3{13.0f, -1.0f, -0.5f}},
    {"penaltyKickBallPosition", &M::penaltyKickBallPosition, glm::vec3{5.0f, -1.0f, -0.5f}},
    {"playerDestination", &M::playerDestination, glm::vec3{0.0f}},
    {"AIDestination", &M::AIDestination, glm::vec3{0.0f}},
    {"gameMode", &M::gameMode, 0},
    {"isPenaltyKick", &M::isPenaltyKick, false},
    {"round", &M::round, 0},
    {"baseShootTime", &M::baseShootTime, 15.0f},
    {"maxDistance", &M::maxDistance, 3.0f},
    {"playersTurn", &M::playersTurn, false},
    {"opponentsTurn", &M::opponentsTurn, false},
    {"timeStepToAdvanceRound", &M::timeStepToAdvanceRound, 1.1f},
    {"goalHappened", &M::goalHappened, false},
    {"shootHappened", &M::shootHappened, false},
    {"gameIsFinished", &M::gameIsFinished, false},
    {"goalLimit", &M::goalLimit, 10},
    {"gameTimer", &M::gameTimer, 0.0f},
    {"playerGoals", &M::playerGoals, 0},
    {"opponentGoals", &M::opponentGoals, 0},
    {"playerGoalsExtra", &M::playerGoalsExtra, 0},
    {"opponentGoalsExtra", &M::opponentGoalsExtra, 0},
    {"exrtatime", &M::exrtatime, false},
    {"playerPasses", &M::playerPasses, 0},
    {"playerShoots", &M::playerShoots, 0},
    {"playerShootToGate", &M::playerShootToGate, 0},
    {"opponentPasses", &M::opponentPasses, 0},
    {"opponentShoots", &M::opponentShoots, 0},
    {"opponentShootToGate", &M::opponentShootToGate, 0},
};

// The start value of a field of type T (the table pairs each field with a value of its type).
template <class T>
T startValue(const MatchField& f) {
    // Text is the one case where the two types differ: the row holds a string_view of a literal,
    // and the field gets its own std::string copy.
    if constexpr (std::is_same_v<T, std::string>)
        return std::string(std::get<std::string_view>(f.start));
    else
        return std::get<T>(f.start);
}

// Chosen over the template for vectors, which the JSON library cannot convert by itself; {13, -1,
// -0.5} becomes a three-number array in x, y, z order.
nlohmann::json toJson(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
template <class T>
nlohmann::json toJson(const T& v) {
    return v;
}

// The process starts with the table's values.
[[maybe_unused]] const bool kStarted = (MatchState::resetSharedState(), true);

}  // namespace

void MatchState::resetSharedState() {
    // The visitor is instantiated per pointer type, and removing the pointer yields the T that
    // startValue must return. The table is only read, so the reset can be repeated.
    for (const MatchField& f : kFields)
        std::visit([&f](auto* field) { *field = startValue<std::remove_pointer_t<decltype(field)>>(f); }, f.field);
}

void MatchState::dumpState(nlohmann::json& state) {
    // Assigning by name replaces an entry already under that key and leaves the other entries of
    // the dump alone; a null state becomes an object on the first write.
    for (const MatchField& f : kFields) std::visit([&](auto* field) { state[f.name] = toJson(*field); }, f.field);
}

}  // namespace discup
