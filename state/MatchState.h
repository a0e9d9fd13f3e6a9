#pragma once
// The shared match state: class-level fields, one copy for the process, read and written directly
// by every match component (the match manager, the discs, the line-ups, the shoot-out). Scene
// loads leave them alone; extra time carries the drawn score into the reloaded scene that way.
// Every field is declared here once and listed once in the field table of MatchState.cpp, which
// gives its program-start value and its state-dump name (its own name).
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace discup {

struct MatchState {
    static std::string player1Name;
    static std::string player2Name;
    static std::string cpuName;
    static glm::vec3 penaltyKickStartPosition;
    static glm::vec3 penaltyKickGKPosition;
    static glm::vec3 penaltyKickBallPosition;
    static glm::vec3 playerDestination;  // side 1's spot for the next penalty
    static glm::vec3 AIDestination;      // side 2's spot for the next penalty
    static int gameMode;                 // 0 against the computer, 1 two players
    static bool isPenaltyKick;
    static int round;            // whose move: odd side 1, even side 2; only ever 1 or 2
    static float baseShootTime;  // seconds
    static float maxDistance;    // longest aiming pull, world units
    static bool playersTurn;
    static bool opponentsTurn;
    static float timeStepToAdvanceRound;  // seconds a shot is watched before the move passes
    static bool goalHappened;             // a goal sequence is running
    static bool shootHappened;            // a shot was taken and the hand-over is pending
    static bool gameIsFinished;
    static int goalLimit;    // a score above this ends the match
    static float gameTimer;  // match length, seconds
    static int playerGoals;
    static int opponentGoals;
    static int playerGoalsExtra;    // side 1's score carried into extra time
    static int opponentGoalsExtra;  // side 2's score carried into extra time
    static bool exrtatime;          // the starting match continues a drawn one; consumed on its first frame
    static int playerPasses;
    static int playerShoots;
    static int playerShootToGate;
    static int opponentPasses;
    static int opponentShoots;
    static int opponentShootToGate;

    // Gives every field its program-start value (the process starts so; tests call it).
    static void resetSharedState();
    // Writes every field into the state dump, keyed by its name.
    static void dumpState(nlohmann::json& state);
};

}  // namespace discup
