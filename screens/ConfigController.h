#pragma once
// The match configuration screen of every theme: each side's team and formation, the match length
// and the pitch. Start stores the choices and loads the match, penalty or bracket scene that the
// mode keys select; a tournament already under way skips the screen and opens its bracket.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Renderers.h"
#include "ui/TapHandler.h"

namespace discup {

class ConfigController : public Component {
public:
    // Scene-set. Every array holds at least one entry.
    GameObject* startButton = nullptr;
    GameObject* BackButtonMenu = nullptr;
    GameObject* BackButtonPlayer = nullptr;
    GameObject* p1FormationSel = nullptr;
    GameObject* p2FormationSel = nullptr;
    GameObject* p2TeamSel = nullptr;
    GameObject* timeSel = nullptr;
    AudioClip tapSfx;
    std::vector<std::string> availableTeams;       // flag texture per team id
    std::vector<std::string> availableFormations;  // label per formation id
    std::vector<std::string> availableTimes;       // label per match-length id (180, 300, 480 s)
    std::vector<Material> availableFields;         // pitch material per pitch id
    GameObject* fieldIcon = nullptr;
    GameObject* p1Team = nullptr;
    GameObject* p2Team = nullptr;
    GameObject* p1TeamLock = nullptr;
    GameObject* p2TeamLock = nullptr;
    GameObject* p1FormationLock = nullptr;
    GameObject* p2FormationLock = nullptr;
    // Shown while the team or formation on show was bought in the shop (may be null).
    GameObject* p1TeamOwned = nullptr;
    GameObject* p2TeamOwned = nullptr;
    GameObject* p1FormationOwned = nullptr;
    GameObject* p2FormationOwned = nullptr;
    GameObject* p1PowerBar = nullptr;
    GameObject* p1TimeBar = nullptr;
    GameObject* p1AimBar = nullptr;
    GameObject* p2PowerBar = nullptr;
    GameObject* p2TimeBar = nullptr;
    GameObject* p2AimBar = nullptr;
    TextLabel* p1FormationLabel = nullptr;
    TextLabel* p2FormationLabel = nullptr;
    TextLabel* gameTimeLabel = nullptr;
    GameObject* levelSel = nullptr;  // the computer's level; hidden in two-player matches
    TextLabel* cpuLevelLabel = nullptr;
    std::vector<std::string> availableLevels;  // label per "CpuLevel" value: easy, normal, hard

    // The component's own.
    int isTournamentMode = 0;
    float buttonAnimationSpeed = 11.0f;
    int barScaleDivider = 10;
    bool canTap = true;
    int selectedFieldIndex = 0;
    int p1FormationCounter = 0, p1TeamCounter = 0, p2FormationCounter = 0, p2TeamCounter = 0, timeCounter = 0;
    int cpuLevelCounter = 1;  // unlike the others, the stored "CpuLevel" when the screen opens

    ConfigController();
    // Selector visibility by mode, the tournament redirect and the first display of the choices.
    void awake() override;
    // Taps, the back key ("Menu") and the start button's lock state.
    void update() override;

    // Wraps every counter into its array: above the last entry to 0, below 0 to the last.
    void fixCounterLengths();
    void checkTeamLockState(GameObject* lock, int team);
    void checkFormationLockState(GameObject* lock, int formation);
    // Shows each owned mark whose side's team or formation on show was bought.
    void showOwnedMarks();
    // The scene that start leads to under the stored mode keys; empty: none.
    std::string startScene() const;

    TapHandler tap;

private:
    void showBars(GameObject* power, GameObject* time, GameObject* aim, int team);
    void showTeam(int side);
    void storeChoices();
    static void show(GameObject* o, bool on);
};

}  // namespace discup
