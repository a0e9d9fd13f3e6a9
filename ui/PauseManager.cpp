#include "ui/PauseManager.h"

#include <nlohmann/json.hpp>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Ads.h"
#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"
#include "ui/IngameFormation.h"

namespace discup {
namespace {

// Ad unit ids of the direct adverts (deployment settings, shared with the world menus).
constexpr const char* kWorldAdUnit = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kWorldCupTowAdUnit = "ca-app-pub-3940256099942544/4411468910";

constexpr LeaveButton kAllLeaves[] = {
    {"ConfigLeagueBtnMexico", "ConfigLeagueMexico", true},
    {"ConfigWorldBtn", "ConfigWorld", true},
    {"ConfigLeagueBtnegypt", "ConfigLeagueegypt", true},
    {"ConfigLeagueBtnWorldCupTow", "ConfigLeagueWorldCupTow", true},
    {"MenuBtnWorld", "MenuWorld", false},
    {"MenuBtnWorldCupTow", "MenuWorldCupTow", false},
    {"MenuBtnegypt", "Menuegypt", false},
    {"MenuBtnMexico", "MenuMexico", false},
};
constexpr LeaveButton kEgyptLeaves[] = {{"ConfigLeagueBtnegypt", "ConfigLeagueegypt", true},
                                        {"MenuBtnegypt", "Menuegypt", false}};
constexpr LeaveButton kMexicoLeaves[] = {{"ConfigLeagueBtnMexico", "ConfigLeagueMexico", true},
                                         {"MenuBtnMexico", "MenuMexico", false}};
constexpr LeaveButton kWorldLeaves[] = {{"ConfigWorldBtn", "ConfigWorld", true}, {"MenuBtnWorld", "MenuWorld", false}};
constexpr LeaveButton kWorldCupTowLeaves[] = {{"ConfigLeagueBtnWorldCupTow", "ConfigLeagueWorldCupTow", true},
                                              {"MenuBtnWorldCupTow", "MenuWorldCupTow", false}};

// class                     leave buttons        advert on leave-for-config  on summary restart  direct unit
const PauseTheme kGeneric{"PauseManager", kAllLeaves, AdPath::None, AdPath::Package, ""};
const PauseTheme kEgypt{"PauseManagerEgypt", kEgyptLeaves, AdPath::Package, AdPath::Package, ""};
const PauseTheme kMexico{"PauseManagerMexico", kMexicoLeaves, AdPath::Package, AdPath::Package, ""};
const PauseTheme kWorld{"PauseManagerWorld", kWorldLeaves, AdPath::Direct, AdPath::Direct, kWorldAdUnit};
const PauseTheme kWorldCupTow{"PauseManagerWorldCupTow", kWorldCupTowLeaves, AdPath::Direct, AdPath::Direct,
                              kWorldCupTowAdUnit};

}  // namespace

PauseManager::PauseManager() : PauseManager(kGeneric) {}
PauseManagerEgypt::PauseManagerEgypt() : PauseManager(kEgypt) {}
PauseManagerMexico::PauseManagerMexico() : PauseManager(kMexico) {}
PauseManagerWorld::PauseManagerWorld() : PauseManager(kWorld) {}
PauseManagerWorldCupTow::PauseManagerWorldCupTow() : PauseManager(kWorldCupTow) {}

PauseManager::PauseManager(const PauseTheme& theme)
    : _adUnitId(theme.adUnitId), theme_(theme), tap_(*this, canTap_, TapDetection::Press, TapLock::None, 0.0f) {}

void PauseManager::awake() {
    isPaused = false;
    timeScaleSaved_ = false;
    Time::setTimeScale(1.0f);
    Time::setFixedDeltaTime(0.02f);
    setActive(pausePlane, false);
    setActive(formationPlane, false);
    if (theme_.onLeaveForConfig == AdPath::Direct || theme_.onRestartSummary == AdPath::Direct) LoadInterstitialAd();
}

void PauseManager::PauseGame() {
    Log::info("Game is Paused...");
    isPaused = true;
    savedTimeScale = Time::timeScale();
    timeScaleSaved_ = true;
    Time::setTimeScale(0.0f);
    AudioListener::setVolume(0.0f);
    setActive(pausePlane, true);
    currentPage = Page::PAUSE;
}

void PauseManager::UnPauseGame() {
    Log::info("Unpause");
    isPaused = false;
    // With no pause before it in this scene nothing was saved: play on at normal speed rather than
    // freeze the next scene at time scale 0.
    Time::setTimeScale(timeScaleSaved_ ? savedTimeScale : 1.0f);
    AudioListener::setVolume(1.0f);
    setActive(pausePlane, false);
    setActive(formationPlane, false);
    currentPage = Page::PLAY;
}

void PauseManager::toggle() {
    switch (currentPage) {
        case Page::PAUSE:
            UnPauseGame();
            break;
        case Page::PLAY:
            PauseGame();
            break;
        default:
            currentPage = Page::PLAY;
            break;
    }
}

void PauseManager::restart() {
    UnPauseGame();
    SceneManager::loadScene(SceneManager::activeSceneName());
}

void PauseManager::LoadInterstitialAd() {
    Log::info("Loading the interstitial ad.");
    Advertising::loadInterstitial(_adUnitId);
}

void PauseManager::showDirectInterstitial() { Advertising::showInterstitial(_adUnitId); }

void PauseManager::showAdvert(AdPath path) {
    if (path == AdPath::Package)
        AdMediation::showInterstitial();
    else if (path == AdPath::Direct)
        showDirectInterstitial();
}

void PauseManager::update() {
    touchManager();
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
        if (Prefs::getInt(keys::IsTournament) == 0) showAdvert(theme_.onRestartSummary);
        restart();
    } else if (name == "P1-newFormationButton" || name == "P2-newFormationButton") {
        IngameFormation::formationChangeRequestID = name[1] == '1' ? 1 : 2;
        setActive(formationPlane, true);
    } else if (name == "BtnDone") {
        setActive(formationPlane, false);
    } else {
        for (const LeaveButton& leave : theme_.leaveButtons) {
            if (name != leave.name) continue;
            if (leave.toConfig) showAdvert(theme_.onLeaveForConfig);
            UnPauseGame();
            SceneManager::loadScene(leave.scene);
            return;
        }
    }
}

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
