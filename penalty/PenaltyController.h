#pragma once
// The penalty scoreboard, beside the match manager in penalty scenes: the kick counter, the two
// result rows and their lights, and which goal trigger is live. Ten kicks in turn at the goal at
// positive x, side 1 first: odd kicks are side 1's (only "opponentGoalTrigger" live), even kicks
// side 2's (only "playerGoalTrigger" live). `round` (whose move) and `penaltyRound` (which kick)
// move in step, so an odd kick always goes with side 1's move.
//
// Each kick has exactly one outcome. A kick opens when its kicker flicks (kickTaken) and closes at
// the first outcome registered for it (decideKick): a goal, or the miss called when the watch time
// is over. Whatever arrives after that — a goal seen in the frame the miss was called, a ball that
// reaches the goal after the miss — is ignored, so no kick records a second result and the score
// always equals the goals on the board.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Renderers.h"

namespace discup {

struct Match;

class PenaltyController : public Component {
public:
    Match* match = nullptr;           // the scene's match; set by the scene
    static constexpr int kicks = 10;  // five a side; the match ends after the tenth result

    // ---- Set by the scene ----
    std::vector<GameObject*> player1Lights;     // one per side-1 kick, in kick order
    std::vector<GameObject*> player2Lights;     // same count
    std::vector<Material> resultMat;            // 0 kick not taken yet, 1 goal, 2 miss
    GameObject* playerGoalTrigger = nullptr;    // box trigger: reports side 2's goals
    GameObject* opponentGoalTrigger = nullptr;  // box trigger: reports side 1's goals

    // Set-up: kick 1 and empty rows on the match's board (Match::penaltyRound, p1ResultArray,
    // p2ResultArray), every light on resultMat[0].
    void awake() override;
    // Keeps exactly the kicking side's trigger live.
    void update() override;

    // Records one kick by `who` ("Player"; "Opponent" or "Player_2"): 1 scored, 0 missed. After the
    // tenth result ends the match 0.2 s later.
    Routine updateResultArray(std::string who, int result);

    // The kicker of the kick now being taken flicked: its outcome is open.
    void kickTaken();
    // Claims the open kick's outcome for a goal or a miss by `who`. False when no kick is open or
    // `who` is not its kicker: the caller then ignores the goal or miss.
    bool decideKick(const std::string& who);
    bool kickOpen() const { return kickOpen_; }

    // Index into resultMat of the material `light` shows; -1 when it shows none of them.
    int lightState(const GameObject& light) const;

    // penaltyRound and the result rows of the match shown (MatchRecord) and, in a penalty scene, the
    // lights' states (resultMat indices).
    static void dumpState(nlohmann::json& state);

private:
    void paint(std::vector<GameObject*>& lights, std::size_t i, int material);
    bool kickOpen_ = false;
};

}  // namespace discup
