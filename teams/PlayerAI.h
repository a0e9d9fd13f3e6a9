#pragma once
// Not a computer player, whatever its name: the line-up of the human sides (side 1, and side 2 in a
// two-player match), on the object tagged "playerAI". On the first frame it collects, names and
// dresses side 1's discs (and side 2's in a two-player match) and slides them into their
// formations. Its two moves are also started by the match manager after goals and penalty kicks.
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace discup {

struct Match;

class PlayerAI : public Component {
public:
    std::vector<std::string> availableFlags;  // flag picture per team id; set by the scene
    Match* match = nullptr;                   // the scene's match; set by the scene

    std::vector<GameObject*> playerTeam;   // side 1's discs; index = unit of the formation
    std::vector<GameObject*> player2Team;  // side 2's discs (two-player matches only)

    void awake() override;
    // Line-up and opening moves; the teams and formations played go into the match (MatchLineUp).
    void start() override;

    // Slides every disc of `_team` into formation `_formationIndex` in 1 / `_speed` seconds, x of
    // each target times `_dir` (+1 side 1, -1 side 2). Colliders are off during the move.
    static Routine changeFormation(std::vector<GameObject*> _team, int _formationIndex, float _speed, int _dir);
    // Slides the first disc of `unit` to `pos` (its own z kept) in 1 / `_speed` seconds.
    static Routine goToPosition(std::vector<GameObject*> unit, glm::vec3 pos, float _speed);

    // `id`, the formation stored under `key`; an id off the table logs an error and gives
    // formation 0.
    static int validFormation(const char* key, int id);
    // The team id stored under `key` (`stored`, none when absent), or `fallback` when absent; an id
    // without a flag picture logs an error and gives `fallback`.
    int validTeam(const char* key, std::optional<int> stored, int fallback) const;

    // The running scene's disc lists ("playerTeam", "player2Team"; empty outside a match scene) and
    // the line-up of the match shown (MatchRecord).
    static void dumpState(nlohmann::json& state);

private:
    void dress(std::vector<GameObject*>& team, const std::string& prefix, int flag);
};

}  // namespace discup
