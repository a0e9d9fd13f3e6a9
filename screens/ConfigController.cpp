/*
 * Runs the screen on which both sides' teams and formations, the match length, the pitch and the
 * computer's level are picked. The constructor binds the buttons, awake picks the selectors to
 * show and draws the first choices, and update then handles taps and blocks start while a lock is
 * showing. A selector tap steps a counter, wraps it and redraws what depends on it, so the
 * counters are the state that the labels, bars, locks and owned marks are drawn from. Start writes
 * the counters to Prefs and then loads the scene that startScene derives from the mode keys.
 */
#include "screens/ConfigController.h"

#include "computer/CpuLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"
#include "state/Themes.h"
#include "teams/FormationManager.h"
#include "teams/TeamsManager.h"

namespace discup {
namespace {

// Jumps to the opposite end and drops any remainder, which suits counters that move one step per
// tap. With 3 entries, 3 becomes 0 and -1 becomes 2. The list must not be empty: a length of 0
// makes last -1, and a counter of -1 would then stay -1.
void wrap(int& counter, std::size_t length) {
    const int last = static_cast<int>(length) - 1;
    if (counter > last) counter = 0;
    if (counter < 0) counter = last;
}

// The index is not checked here, so a counter has to be wrapped before it is used to look up an
// entry.
template <class T>
const T& entry(const std::vector<T>& list, int i) {
    return list[static_cast<std::size_t>(i)];
}

// The theme of the tournament being set up ("IsTournament" 1 the world cup, 2 the league of
// "TournamentType"), or null.
const Theme* tournamentTheme(int isTournament) {
    if (isTournament == 1) return &kWorldTheme;
    if (isTournament == 2) return themeOfLeague(Prefs::getInt(keys::TournamentType));
    return nullptr;
}

}  // namespace

// tap takes canTap and buttonAnimationSpeed, and members are initialised in the order of their
// declaration, so tap must stay declared after both in the class.
ConfigController::ConfigController()
    : tap(*this, canTap, TapDetection::Release, TapLock::PerInstance, buttonAnimationSpeed) {
    // The lambda keeps only a view of the scene name, so the theme's text must outlive the button;
    // the std::string is built when the scene is loaded.
    auto load = [](std::string_view scene) { return [scene] { SceneManager::loadScene(std::string(scene)); }; };
    auto teamButton = [this](const char* name, int side, int step) {
        return TapButton{name, 0.07f,
                         [this, side, step] {
                             (side == 1 ? p1TeamCounter : p2TeamCounter) += step;
                             // Wrapping has to come before the display calls, which use the
                             // counter as an index. A left tap on team 0 gives -1, which becomes
                             // the last team before showTeam reads it.
                             fixCounterLengths();
                             showTeam(side);
                             showOwnedMarks();
                         },
                         [this, side] {
                             if (GameObject* flag = side == 1 ? p1Team : p2Team) startRoutine(tap.animateButton(*flag));
                         }};
    };
    auto formationButton = [this](const char* name, int side, int step) {
        return TapButton{name, 0.0f, [this, side, step] {
                             int& counter = side == 1 ? p1FormationCounter : p2FormationCounter;
                             counter += step;
                             fixCounterLengths();
                             if (TextLabel* l = side == 1 ? p1FormationLabel : p2FormationLabel)
                                 l->text = entry(availableFormations, counter);
                             // The counter serves both as the position in availableFormations and
                             // as the formation id, so that list must stay in id order.
                             checkFormationLockState(side == 1 ? p1FormationLock : p2FormationLock, counter);
                             showOwnedMarks();
                         }};
    };
    auto timeButton = [this](const char* name, int step) {
        return TapButton{name, 0.0f, [this, step] {
                             timeCounter += step;
                             fixCounterLengths();
                             if (gameTimeLabel) gameTimeLabel->text = entry(availableTimes, timeCounter);
                         }};
    };
    auto fieldButton = [this](const char* name, int step) {
        return TapButton{name, 0.0f, [this, step] {
                             selectedFieldIndex += step;
                             fixCounterLengths();
                             if (fieldIcon)
                                 if (auto* r = fieldIcon->getComponent<MeshRenderer>())
                                     r->material = entry(availableFields, selectedFieldIndex);
                         }};
    };
    auto levelButton = [this](const char* name, int step) {
        return TapButton{name, 0.0f, [this, step] {
                             cpuLevelCounter += step;
                             fixCounterLengths();
                             if (cpuLevelLabel) cpuLevelLabel->text = entry(availableLevels, cpuLevelCounter);
                         }};
    };
    tap.buttons = {
        teamButton("p1-TBL", 1, -1),
        teamButton("p1-TBR", 1, +1),
        teamButton("p2-TBL", 2, -1),
        teamButton("p2-TBR", 2, +1),
        formationButton("p1-FBL", 1, -1),
        formationButton("p1-FBR", 1, +1),
        formationButton("p2-FBL", 2, -1),
        formationButton("p2-FBR", 2, +1),
        timeButton("durationBtnLeft", -1),
        timeButton("durationBtnRight", +1),
        fieldButton("Field-TBL", -1),
        fieldButton("Field-TBR", +1),
        levelButton("CpuLevelBtnLeft", -1),
        levelButton("CpuLevelBtnRight", +1),
        {"Btn-Start", 0.5f, [this] { storeChoices(); },
         [this] {
             // The scene is worked out at this point and not when the button is bound, so it
             // follows the mode keys as they are now. An empty name leaves the player on this
             // screen.
             if (const std::string s = startScene(); !s.empty()) SceneManager::loadScene(s);
         }},
    };
    for (const Theme& t : kThemes)
        tap.buttons.push_back({std::string(t.backToTeamsButton), 0.5f, {}, load(t.teamsScene)});
    for (const Theme& t : kThemes)
        tap.buttons.push_back({std::string(t.backToThemeButton), 0.5f, {}, load(t.menuScene)});
}

// Accepts null, so a scene may leave out pieces it does not have.
void ConfigController::show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void ConfigController::awake() {
    tap.tapSfx = tapSfx;
    selectedFieldIndex = 0;
    const bool penalty = Prefs::getInt(keys::IsPenalty) == 1;
    show(p1FormationSel, !penalty);
    show(p2FormationSel, !penalty);
    show(timeSel, !penalty);
    show(BackButtonPlayer, !penalty);
    show(BackButtonMenu, penalty);
    const int tournament = Prefs::getInt(keys::IsTournament);
    // Runs after the penalty switches and overrides their back button: in a tournament without
    // penalties BackButtonPlayer has just been shown, and here it gives way to BackButtonMenu.
    if (tournament == 1 || tournament == 2) {
        show(BackButtonPlayer, false);
        show(BackButtonMenu, true);
    }
    isTournamentMode = tournament;
    if (isTournamentMode == 1 || isTournamentMode == 2) {
        const Theme* t = tournamentTheme(isTournamentMode);
        // A stored level of 1 or more means the tournament is under way. The early return skips
        // the first display, since the bracket replaces this screen.
        if (t && Prefs::getInt(std::string(keys::TournamentLevelPrefix) + t->tournament.suffix) >= 1) {
            SceneManager::loadScene(t->tournament.bracketScene);
            return;
        }
        show(p2TeamSel, false);
        show(p2FormationSel, false);
        show(timeSel, false);
    }
    // The first display sets labels, bars, locks and marks but not the flag textures or the pitch
    // material, so the scene itself has to start with pictures that match the counters.
    if (p1FormationLabel) p1FormationLabel->text = entry(availableFormations, p1FormationCounter);
    showBars(p1PowerBar, p1TimeBar, p1AimBar, p1TeamCounter);
    checkTeamLockState(p1TeamLock, p1TeamCounter);
    checkFormationLockState(p1FormationLock, p1FormationCounter);
    if (p2FormationLabel) p2FormationLabel->text = entry(availableFormations, p2FormationCounter);
    showBars(p2PowerBar, p2TimeBar, p2AimBar, p2TeamCounter);
    checkTeamLockState(p2TeamLock, p2TeamCounter);
    checkFormationLockState(p2FormationLock, p2FormationCounter);
    if (gameTimeLabel) gameTimeLabel->text = entry(availableTimes, timeCounter);
    cpuLevelCounter = static_cast<int>(storedCpuLevel());
    // This visibility also decides later whether storeChoices writes the level.
    show(levelSel, Prefs::getInt(keys::GameMode) != 1);
    if (cpuLevelLabel) cpuLevelLabel->text = entry(availableLevels, cpuLevelCounter);
    showOwnedMarks();
}

// Refreshes all four marks, so callers need not say which choice changed. A mark depends on the
// purchase key alone, not on availability: for team 5 it is the team prefix followed by 5, the key
// the shop's item card carries.
void ConfigController::showOwnedMarks() {
    auto owned = [](const char* prefix, int id) { return Prefs::getInt(prefix + std::to_string(id)) == 1; };
    show(p1TeamOwned, owned(keys::ShopTeamPrefix, p1TeamCounter));
    show(p2TeamOwned, owned(keys::ShopTeamPrefix, p2TeamCounter));
    show(p1FormationOwned, owned(keys::ShopFormationPrefix, p1FormationCounter));
    show(p2FormationOwned, owned(keys::ShopFormationPrefix, p2FormationCounter));
}

void ConfigController::update() {
    tap.startTapCheck();
    if (Input::getKeyDown(Key::Escape)) SceneManager::loadScene("Menu");
    // Worked out afresh on each update, so a lock that changes needs no call to the start button.
    // The loop does not ask whether a lock's selector is showing, so an active lock of a hidden
    // selector blocks start too.
    bool locked = false;
    for (GameObject* lock : {p1TeamLock, p2TeamLock, p1FormationLock, p2FormationLock})
        if (lock && lock->activeSelf()) {
            locked = true;
            break;
        }
    if (startButton) {
        // Switching off the collider blocks the tap, while the alpha of 0.3 only shows it.
        if (auto* c = startButton->getComponent<BoxCollider>()) c->setEnabled(!locked);
        if (auto* r = startButton->getComponent<MeshRenderer>())
            r->material.color = locked ? glm::vec4(1, 1, 1, 0.3f) : glm::vec4(1, 1, 1, 1);
    }
}

// Wraps all the counters although a tap moves just one; those already in range keep their value.
void ConfigController::fixCounterLengths() {
    wrap(p1FormationCounter, availableFormations.size());
    wrap(p2FormationCounter, availableFormations.size());
    wrap(p1TeamCounter, availableTeams.size());
    wrap(p2TeamCounter, availableTeams.size());
    wrap(timeCounter, availableTimes.size());
    wrap(selectedFieldIndex, availableFields.size());
    // Without this test an empty list would turn a stored level of 1 into 0, because wrap resets a
    // counter that lies above the last index of -1.
    if (!availableLevels.empty()) wrap(cpuLevelCounter, availableLevels.size());
}

// Sets the bar's x scale to the rating divided by barScaleDivider and keeps y and z. With the
// divider at 10, a rating of 8 gives 0.8. Missing bars are skipped one by one.
void ConfigController::showBars(GameObject* power, GameObject* time, GameObject* aim, int team) {
    const TeamSettings s = TeamsManager::getTeamSettings(team);
    const float ratings[] = {s.power, s.time, s.aim};
    GameObject* bars[] = {power, time, aim};
    for (int i = 0; i < 3; ++i) {
        if (!bars[i]) continue;
        Transform& t = bars[i]->transform();
        const glm::vec3 scale = t.localScale();
        t.setLocalScale({ratings[i] / static_cast<float>(barScaleDivider), scale.y, scale.z});
    }
}

// Expects a wrapped counter. It swaps only the texture, so the flag's other material settings
// survive, and it leaves the owned marks to the caller.
void ConfigController::showTeam(int side) {
    const int team = side == 1 ? p1TeamCounter : p2TeamCounter;
    if (GameObject* flag = side == 1 ? p1Team : p2Team)
        if (auto* r = flag->getComponent<MeshRenderer>()) r->material.mainTexture = entry(availableTeams, team);
    if (side == 1) {
        showBars(p1PowerBar, p1TimeBar, p1AimBar, team);
        checkTeamLockState(p1TeamLock, team);
    } else {
        showBars(p2PowerBar, p2TimeBar, p2AimBar, team);
        checkTeamLockState(p2TeamLock, team);
    }
}

void ConfigController::checkTeamLockState(GameObject* lock, int team) {
    if (!lock) return;
    const float availability = TeamsManager::getTeamSettings(team).availability;
    Log::info(lock->name() + " (" + std::to_string(team) + ") state is: " + formatNumber(availability));
    const bool bought = Prefs::getInt(keys::ShopTeamPrefix + std::to_string(team)) == 1;
    // Either condition is enough to unlock: an availability of exactly 1, or a purchase key
    // holding 1. A team with availability 0 is locked until its key is 1.
    if (availability != 1.0f && !bought) {
        lock->setActive(true);
        return;
    }
    if (availability != 1.0f) Log::info("Player has already purchased this team!");
    lock->setActive(false);
}

void ConfigController::checkFormationLockState(GameObject* lock, int formation) {
    if (!lock) return;
    // Element 1 of the formation's info is its availability; the lock then follows the same rule
    // as for teams.
    const float availability = FormationManager::getFormationInfo(formation)[1];
    Log::info(lock->name() + " (" + std::to_string(formation) + ") state is: " + formatNumber(availability));
    const bool bought = Prefs::getInt(keys::ShopFormationPrefix + std::to_string(formation)) == 1;
    if (availability != 1.0f && !bought) {
        lock->setActive(true);
        return;
    }
    if (availability != 1.0f) Log::info("Player has already purchased this formation!");
    lock->setActive(false);
}

// Side 2 is written under both the Player2 and the Opponent keys. Choices whose selectors are
// hidden are stored as well, with whatever their counters hold, which is 0 unless something set
// them.
void ConfigController::storeChoices() {
    Prefs::setInt(keys::PlayerFormation, p1FormationCounter);
    Prefs::setInt(keys::PlayerFlag, p1TeamCounter);
    Prefs::setInt(keys::Player2Formation, p2FormationCounter);
    Prefs::setInt(keys::Player2Flag, p2TeamCounter);
    Prefs::setInt(keys::OpponentFormation, p2FormationCounter);
    Prefs::setInt(keys::OpponentFlag, p2TeamCounter);
    Prefs::setInt(keys::GameTime, timeCounter);
    Prefs::setInt(keys::GameField, selectedFieldIndex);
    // The level is written only while its selector is active, so starting a two-player match keeps
    // the level chosen earlier.
    if (levelSel && levelSel->activeSelf()) Prefs::setInt(keys::CpuLevel, cpuLevelCounter);
}

// The tournament comes first and uses the mode that awake remembered; the other keys are read at
// the time of the call. After it, PlayMode 0 picks the match scene by SoccerType, and other values
// lead to the penalty choice. If no theme matches, the result is empty.
std::string ConfigController::startScene() const {
    if (isTournamentMode == 1 || isTournamentMode == 2) {
        const Theme* t = tournamentTheme(isTournamentMode);
        return t ? t->tournament.bracketScene : "";
    }
    if (Prefs::getInt(keys::PlayMode) == 0) {
        const Theme* t = themeOfSoccerType(Prefs::getInt(keys::SoccerType));
        return t ? t->match.scene : "";
    }
    const int penaltyMode = Prefs::getInt(keys::PenaltyMode);
    // Only 0 and 1 are looked up together with the league; a PenaltyMode of 2, for example, leads
    // to the world theme's match scene.
    if (penaltyMode != 0 && penaltyMode != 1) return kWorldTheme.match.scene;
    const Theme* t = themeOfPenalty(penaltyMode, Prefs::getInt(keys::PenaltyModeLeague));
    return t ? t->match.penaltyScene : "";
}

}  // namespace discup
