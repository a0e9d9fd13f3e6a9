#pragma once
// The computer's side, on the object tagged "opponentAI" (switched off in two-player matches).
// It names and dresses the "Opponent" discs and slides them into their formation on the +x half.
// Whenever its turn begins it waits 1 s (in a penalty 3.5 to 6 s), picks the disc standing closest
// behind the ball, aims on the ball or beside it by how far the disc stands to the ball's side, and
// flicks it with a fixed-strength impulse. It varies only the direction, never the strength.
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "computer/ComputerFlick.h"
#include "platform/core/Component.h"

namespace discup {

class OpponentAI : public Component {
public:
    std::vector<std::string> availableFlags;  // flag picture per team id; set by the scene

    std::vector<GameObject*> myTeam;  // the computer's discs, in scene order

    Match* match = nullptr;                    // the scene's match; set by the scene
    GameObject* target = nullptr;              // the ball ("ball")
    glm::vec3 directionToTarget{0.0f};         // last aim vector: aim point − shooter, not normalised
    float shootPower = 40.0f;                  // base impulse of a computer flick
    GameObject* gameController = nullptr;      // the match manager's object ("GameController")
    GameObject* PlayerBasketCenter = nullptr;  // centre of side 1's goal ("PlayerBasketCenter")
    int opponentFormation = 0;                 // the opening formation id
    GameObject* bestShooter = nullptr;         // the disc of the current flick

    // Set-up: finds the ball, the goal marker and the manager; names and dresses the discs.
    void awake() override;
    // Opening move: into the stored formation, or to the penalty spot.
    void start() override;
    // Turn trigger: starts the shot routine once per computer turn.
    void update() override;

    // The facts of the computer's side for its flick (ComputerFlick), at side 2's level.
    ComputerSide computerSide();
    // The computer's flick at side 2's level of the match's set-up: wait, shooter, aim, impulse,
    // statistics, then the manager's hand-over (ComputerFlick).
    Routine shoot();
    // Slides myTeam into formation `_formationIndex` on the +x half in 1 / `_speed` seconds.
    Routine changeFormation(int _formationIndex, float _speed);
    // Slides the first disc of `unit` to `pos` (its z kept) in 1 / `_speed` seconds.
    static Routine goToPosition(std::vector<GameObject*> unit, glm::vec3 pos, float _speed);

    // The disc of `team` closest to the ball among those more than 1.5 behind it in x, seen from a
    // side attacking toward `attack` (-1, the computer's side, or +1), a later disc winning a tie;
    // null when none qualifies. `distance` gets the winner's distance.
    static GameObject* closestBehindBall(const std::vector<GameObject*>& team, const glm::vec3& ball, float& distance,
                                         float attack = -1.0f);
    // The same choice over disc positions: the winner's index, -1 when none qualifies.
    static int closestBehindBall(const std::vector<glm::vec3>& discs, const glm::vec3& ball, float& distance,
                                 float attack);
    // Sideways aim offset for a shooter `absYDiff` off the ball's line, in units of the disc's z
    // scale `s`: s / 2.5 up to 1, s × 0.5 up to 2, s / 1.6 up to 3, s / 1.25 beyond.
    static float aimOffset(float absYDiff, float s);
    // Where a shooter at `shooter` with z scale `s` aims, the ball at `ball`, side 1's goal at `goal`.
    // `log` writes the angle and the sideways offset to the log, as the computer's flick does.
    static glm::vec3 aimPoint(const glm::vec3& shooter, const glm::vec3& ball, const glm::vec3& goal, float s,
                              bool log = true);
    // A flick outside penalties: shootPower × (1 + power / 35) along `direction`, cut to 82 % from 40 up.
    static glm::vec3 flickImpulse(const glm::vec3& direction, float shootPower, float power);

    // "opponentCanShoot" (the computer's turn permission of the match shown) and "myTeam" (the
    // running scene's computer discs; empty outside a match scene or in a two-player match).
    static void dumpState(nlohmann::json& state);
};

}  // namespace discup
