#pragma once
// The match summary on the end panel: both teams' flags and the goals, shots, passes and shots to
// goal of the match just played, filled once on the summary's first frame (when the end panel
// first shows) from the stored flags and the match manager's statistics.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace discup {

struct Match;

class TextLabel;

class GameSummaryManager : public Component {
public:
    const Match* match = nullptr;             // the scene's match; set by the scene
    std::vector<std::string> availableFlags;  // flag picture per team id; set by the scene
    GameObject* uiP1Flag = nullptr;           // flag objects whose texture is replaced
    GameObject* uiP2Flag = nullptr;
    TextLabel* uiP1Goals = nullptr;
    TextLabel* uiP2Goals = nullptr;
    TextLabel* uiP1Shoots = nullptr;
    TextLabel* uiP2Shoots = nullptr;
    TextLabel* uiP1Pass = nullptr;
    TextLabel* uiP2Pass = nullptr;
    TextLabel* uiP1ShootsToGate = nullptr;
    TextLabel* uiP2ShootsToGate = nullptr;

    void start() override;
    // Fills the flags and the eight labels. Side 2's team is "OpponentFlag" in a tournament and
    // "Player2Flag" otherwise; a stored id without a picture keeps the flag as it is (with an error).
    void showSummary();

private:
    // Shows team `id`, stored under `key`, on `flag`.
    void showFlag(GameObject* flag, const char* key, int id);
};

}  // namespace discup
