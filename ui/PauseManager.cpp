/*
 * Drives a match's pause page: each frame taps, the background state and keys are turned into
 * pausing, resuming, restarting, leaving or opening the formation panel. One implementation serves
 * every theme, steered by constant tables of leave buttons and advert choices made from the theme
 * rows. Game time is held under this object's own pointer and the volume is global, so both a
 * restart and a leave go through UnPauseGame before they load a scene.
 */
#include "ui/PauseManager.h"

#include <array>
#include <nlohmann/json.hpp>

#include "ads/DeploymentSettings.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "ui/IngameFormation.h"

namespace discup {
namespace {

// A theme's two leave buttons: to its configuration scene, then to its menu.
constexpr std::array<LeaveButton, 2> leavesOf(const Theme& t) {
    return {{{t.pause.configButton, t.configScene, true}, {t.pause.menuButton, t.menuScene, false}}};
}
constexpr std::array<std::array<LeaveButton, 2>, 4> kThemeLeaves{leavesOf(kThemes[0]), leavesOf(kThemes[1]),
                                                                 leavesOf(kThemes[2]), leavesOf(kThemes[3])};
// The indices above are written out by hand, so a fifth theme stops the build here until its row
// is added; kAllLeaves then needs that theme's two buttons as well.
static_assert(kThemeLeaves.size() == kThemes.size());

// The generic controller's: every theme's configuration buttons, then every theme's menu buttons.
constexpr std::array<LeaveButton, 8> kAllLeaves{kThemeLeaves[0][0], kThemeLeaves[1][0], kThemeLeaves[2][0],
                                                kThemeLeaves[3][0], kThemeLeaves[0][1], kThemeLeaves[1][1],
                                                kThemeLeaves[2][1], kThemeLeaves[3][1]};

// The result only views kThemeLeaves[i] through a span, so the buttons must stay in an array of
// static lifetime; a local array would leave the span dangling.
constexpr PauseTheme pauseThemeOf(std::size_t i) {
    const ThemePause& p = kThemes[i].pause;
    return {p.className, kThemeLeaves[i], p.onLeaveForConfig, p.onRestartSummary, kThemes[i].adUnit};
}

// With no advert unit the constructor makes no direct advert, so `direct` stays null and the
// summary restart takes the package path.
const PauseTheme kGeneric{"PauseManager", kAllLeaves, AdPath::None, AdPath::Package, AdUnit::None};
constexpr PauseTheme kEgypt = pauseThemeOf(themeIndex(kEgyptTheme));
constexpr PauseTheme kMexico = pauseThemeOf(themeIndex(kMexicoTheme));
constexpr PauseTheme kWorld = pauseThemeOf(themeIndex(kWorldTheme));
constexpr PauseTheme kWorldCupTow = pauseThemeOf(themeIndex(kWorldCupTowTheme));

}  // namespace

PauseManager::PauseManager() : PauseManager(kGeneric) {}
PauseManagerEgypt::PauseManagerEgypt() : PauseManager(kEgypt) {}
PauseManagerMexico::PauseManagerMexico() : PauseManager(kMexico) {}
PauseManagerWorld::PauseManagerWorld() : PauseManager(kWorld) {}
PauseManagerWorldCupTow::PauseManagerWorldCupTow() : PauseManager(kWorldCupTow) {}

// Keeps a reference to `theme`, which must therefore outlive the controller; the constants above
// do.
PauseManager::PauseManager(const PauseTheme& theme)
    : theme_(theme), tap_(*this, canTap_, TapDetection::Press, TapLock::None, 0.0f) {
    if (theme.adUnit != AdUnit::None)
        direct = std::make_unique<DirectInterstitial>(deploymentSettings().adUnitId(theme.adUnit));
}

void PauseManager::awake() {
    DISCUP_ASSERT(match, "a match scene gives its pause controller the match");
    isPaused = false;
    // Scale and step belong to the whole process, so a match sets both itself instead of
    // inheriting them: normal speed, with 0.02 s steps (50 a second).
    Time::setTimeScale(1.0f);
    Time::setFixedDeltaTime(0.02f);
    setActive(pausePlane, false);
    setActive(formationPlane, false);
    LoadInterstitialAd();
}

void PauseManager::PauseGame() {
    Log::info("Game is Paused...");
    isPaused = true;
    Time::hold(this);
    AudioListener::setVolume(0.0f);
    setActive(pausePlane, true);
    currentPage = Page::PAUSE;
}

void PauseManager::UnPauseGame() {
    Log::info("Unpause");
    isPaused = false;
    // Must be asked before letGo, which ends this object's hold and with it the answer.
    if (!Time::heldBy(this)) Time::setTimeScale(1.0f);
    Time::letGo(this);
    AudioListener::setVolume(1.0f);
    setActive(pausePlane, false);
    setActive(formationPlane, false);
    currentPage = Page::PLAY;
}

void PauseManager::onDestroy() { Time::letGo(this); }

void PauseManager::toggle() {
    switch (currentPage) {
        case Page::PAUSE:
            UnPauseGame();
            break;
        case Page::PLAY:
            PauseGame();
            break;
        // A value outside the two pages falls back to PLAY without touching game time or volume;
        // the next toggle then pauses.
        default:
            currentPage = Page::PLAY;
            break;
    }
}

void PauseManager::restart() {
    if (match->setup.demo) return;  // any key ends the demo: it leaves for the menu, not a match of the player's
    if (match->setup.online) {
        Log::info("An online match is not restarted: it plays on with the other player");
        return;
    }
    // Undoes the mute and the hold first, since the volume would otherwise stay at 0 in the
    // reloaded match.
    UnPauseGame();
    SceneManager::loadScene(SceneManager::activeSceneName());
}

void PauseManager::LoadInterstitialAd() {
    if (direct) direct->LoadInterstitialAd();
}

void PauseManager::update() {
    // Taps come first, so the check below sees the page they set: a resume tapped while in the
    // background is paused again in the same frame.
    touchManager();
    // A match left running while the player is away (app switch, lost focus) waits on the pause page.
    if (Application::inBackground() && currentPage == Page::PLAY) PauseGame();
    // One condition for both keys, so P and the back key in the same frame toggle once, not twice.
    if (Input::getKeyDown(Key::P) || Input::getKeyUp(Key::Escape)) toggle();
    if (Input::getKeyDown(Key::R)) restart();
}

void PauseManager::touchManager() {
    GameObject* hit = tap_.tappedObject();
    if (!hit) return;
    const std::string& name = hit->name();
    if (name == "PauseBtn" || name == "ResumeBtn") {
        toggle();
    } else if (name == "RestartBtn") {
        restart();
    } else if (name == "RestartBtnSummary") {
        if (!match->setup.isTournament()) showInterstitial(theme_.onRestartSummary, direct.get());
        restart();
    } else if (name == "P1-newFormationButton" || name == "P2-newFormationButton") {
        // The character at index 1 is the side: "P1-..." gives 1, "P2-..." gives 2. It is set
        // before the panel appears because the panel reads it on its first frame to place the
        // tick.
        IngameFormation::formationChangeRequestID = name[1] == '1' ? 1 : 2;
        setActive(formationPlane, true);
    } else if (name == "BtnDone") {
        setActive(formationPlane, false);
    } else {
        // Names not handled above are looked up in the theme's own list; an object that is not in
        // it does nothing.
        for (const LeaveButton& leave : theme_.leaveButtons) {
            if (name != leave.name) continue;
            if (leave.toConfig) showInterstitial(theme_.onLeaveForConfig, direct.get());
            UnPauseGame();
            SceneManager::loadScene(std::string(leave.scene));
            return;
        }
    }
}

// Reports the first controller found in the scene's object order; with no scene or no controller,
// `state` is left as it was.
void PauseManager::dumpState(nlohmann::json& state) {
    Scene* scene = SceneManager::activeScene();
    if (!scene) return;
    for (const auto& object : scene->objects()) {
        if (auto* pause = object->getComponent<PauseManager>()) {
            state["isPaused"] = pause->isPaused;
            state["currentPage"] = static_cast<int>(pause->currentPage);
            return;
        }
    }
}

}  // namespace discup
