#pragma once
// The match manager: one per match scene, on the object tagged "GameController". It owns the scene's
// Match (which the scene builder hands to every component that needs it), sets the scene up from
// the match's set-up, runs the match clock, the two shot clocks and the crowd chants every frame,
// hands out the move (roundTurnManager) and plays out what follows a shot and a goal, which the
// discs and the shoot-out report through MatchEvents. What outlives the scene (extra time's score,
// the match length, the last match for the dump) is kept in MatchRecord.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/physics/Ray.h"
#include "state/Match.h"
#include "state/MatchEvents.h"
#include "ui/TapHandler.h"

namespace discup {

class AudioSource;
class OpponentAI;
class PlayerAI;
class TextLabel;
class TrailRenderer;
struct Theme;

class GlobalGameManager : public Component, public MatchEvents {
public:
    // The scene's match, begun by the scene builder from its set-up.
    Match match;

    // ---- Per-scene fields: references set by the scene builder, the rest state ----
    GameObject* p2FormationButton = nullptr;
    float p1ShootTime = 0.0f;  // seconds
    float p2ShootTime = 0.0f;
    GameObject* p1TimeBar = nullptr;  // shrunk along its x scale; scale 1 = a full bar
    GameObject* p2TimeBar = nullptr;
    float p1TimeBarInitScale = 1.0f;
    float p2TimeBarInitScale = 1.0f;
    float p1TimeBarCurrentScale = 1.0f;
    float p2TimeBarCurrentScale = 1.0f;
    std::string remainingTime;
    int seconds = 0;
    int minutes = 0;
    GameObject* playerAIController = nullptr;    // found by tag "playerAI"
    GameObject* opponentAIController = nullptr;  // found by tag "opponentAI"
    Prefab goalPlane;                            // goal banner, copied at each goal
    GameObject* ball = nullptr;                  // found by tag "ball"
    glm::vec3 ballStartingPosition{0.0f, -0.81f, -0.7f};
    AudioClip startWistle;
    AudioClip finishWistle;
    std::vector<AudioClip> goalSfx;
    std::vector<AudioClip> goalHappenedSfx;
    AudioClip tapSfx;
    std::vector<AudioClip> crowdChants;
    bool canPlayCrowdChants = true;  // no chant routine is waiting
    GameObject* gameStatusPlane = nullptr;
    GameObject* continueTournamentBtnWorld = nullptr;
    GameObject* continueTournamentBtnLeagueMexico = nullptr;
    GameObject* continueTournamentBtnLeagueegypt = nullptr;
    GameObject* continueTournamentBtnLeagueWorldCupTow = nullptr;
    // The continue button of each theme's tournament, set by the scene builder.
    GameObject*& continueTournamentBtn(const Theme& theme);
    GameObject* BntExtraTime = nullptr;
    GameObject* bntRestart = nullptr;
    GameObject* statusTextureObject = nullptr;
    std::vector<std::string> statusModes;     // result pictures 0..4
    TextLabel* statusText = nullptr;          // the words over the result picture
    std::vector<std::string> statusCaptions;  // their language keys, one per result picture
    bool canTap = true;
    float buttonAnimationSpeed = 11.0f;
    std::vector<GameObject*> player2Team;  // the disc set hidden by manageGameModes
    std::vector<GameObject*> cpuTeam;
    RaycastHit hit;
    Ray ray;
    TextLabel* timeText = nullptr;
    TextLabel* playerGoalsText = nullptr;
    TextLabel* opponentGoalsText = nullptr;
    TextLabel* playerOneName = nullptr;
    TextLabel* playerTwoName = nullptr;

    // Set-up of the scene from the match's set-up.
    void awake() override;
    // The match becomes the last one played (MatchRecord).
    void onDestroy() override;
    // First frame: gives side 1 the move, whistles 1.5 s later.
    void start() override;
    // Per frame: end-screen taps, match clock, shot clocks, chants.
    void update() override;

    // Hides the disc set (and controller) of the side that does not play.
    void manageGameModes();
    // Match clock text, end at 00 : 00, score and name labels.
    void manageGameStatus();
    // The score labels (on extra time's first frame the carried score) and the name labels.
    void showScoresAndNames();
    // Drains the moving side's shot clock; passes the move when one ran out.
    void updateTimeBars();
    // Refills side 1's (id 1) or side 2's (any other id) shot clock.
    void fillTimeBar(int side);
    // Turn flags and shot permissions from `round`; refills both shot clocks.
    void roundTurnManager();
    // Gives the move to the side other than `side` (1 or 2).
    void setNewRound(int side);
    // One chant, then 15..34 s of silence; started every frame, only one waits at a time.
    Routine playCrowdChants();
    // Makes the clip the manager's current clip and starts it unless something plays.
    void playSfx(const AudioClip& clip);
    // Watches a shot by `side`, then passes the move.
    Routine managePostShoot(Side side) override;
    // Plays out a goal scored by `side`.
    Routine managePostGoal(Side side) override;
    // Both sides' spots for the coming penalty kick, from `round`.
    void setDestinationForPenaltyMode();
    // Stops the ball, switches its trail off and puts it at `at`; returns the trail (null when
    // there is no ball or trail).
    TrailRenderer* resetBall(const glm::vec3& at);
    // Hands a penalty kick's result (1 scored, 0 missed) by `who` to the shoot-out.
    void recordPenaltyKick(const std::string& who, int result);
    // Side 1's kicker (and side 2's, when `side2`) walks to the spot set for the coming kick.
    void walkToPenaltySpots(bool side2);
    // After the goal banner of a goal by `who`: the penalty result and spots, or both sides back
    // into formation (the computer into a random one).
    void lineUpAfterGoal(const std::string& who);

    // End of the match and the end screen: result, picture, rewards, tournament keys, buttons.
    // Runs once per scene; a second call (the clock and a goal past the limit both ending the
    // match) does nothing.
    void manageGameFinishState() override;
    // One end-screen tap check: extra time and the four continue buttons.
    Routine tapManager();
    // The end-screen press animation of a button; locks end-screen taps while it runs.
    Routine animateButton(GameObject& _btn);

private:
    Routine firstFrame();
    AudioSource* audio_ = nullptr;
    PlayerAI* lineUp_ = nullptr;      // on playerAIController
    OpponentAI* computer_ = nullptr;  // on opponentAIController
    TapHandler endTaps_{*this, canTap, TapDetection::Release, TapLock::PerInstance, buttonAnimationSpeed};
    bool finishStateEntered_ = false;            // manageGameFinishState ran in this scene
    bool drawRecorded_ = false;                  // a drawn tournament match was recorded as a loss
    int shownMinutes_ = -1, shownSeconds_ = -1;  // the clock remainingTime was last formatted for
    struct ShownScore {
        int goals = -1;
        std::string text;  // goals as text
    };
    ShownScore shownScores_[2];  // side 1, side 2
    struct ShownName {
        std::string name, shown;      // a name and its text in the language table
        std::uint64_t table = ~0ull;  // the language table's version it was looked up in (none yet)
    };
    ShownName shownNames_[2];  // side 1, side 2
};

}  // namespace discup
