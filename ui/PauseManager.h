#pragma once
// The pause controller of a match scene: pauses and resumes (it holds game time, which freezes
// physics, the clocks and every routine wait; the global volume is muted), shows the pause page,
// restarts the match, leaves for the theme's configuration or menu, opens the formation panel for
// either side and serves the summary's restart button. Buttons act in the frame of the press, with
// no sound, animation or delay. P (press) and the back key (release) toggle the pause; R restarts.
//
// One implementation; the generic PauseManager and the four themed classes differ only in the
// leave buttons they know and in the advert shown on some of them (PauseTheme, made from the
// theme's row of kThemes; the generic one knows every theme's leave buttons).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>

#include "ads/Interstitials.h"
#include "platform/core/Component.h"
#include "state/Match.h"
#include "state/Themes.h"
#include "ui/TapHandler.h"

namespace discup {

enum class Page { PLAY = 0, PAUSE = 1 };

struct LeaveButton {
    const char* name;        // button object name
    std::string_view scene;  // scene loaded
    bool toConfig;           // leaves for a configuration scene (menus never show an advert)
};

struct PauseTheme {
    const char* className;
    std::span<const LeaveButton> leaveButtons;
    AdPath onLeaveForConfig;  // advert on a leave-for-configuration button
    AdPath onRestartSummary;  // advert on "RestartBtnSummary" outside tournaments
    AdUnit adUnit;            // the direct advert's unit; None for the package path
};

class PauseManager : public Component {
public:
    PauseManager();

    bool isPaused = false;
    GameObject* pausePlane = nullptr;      // the pause page; may be absent
    GameObject* formationPlane = nullptr;  // the formation panel (IngameFormation); may be absent
    Page currentPage = Page::PLAY;
    // The match this controller pauses, set by the match scene: its own set-up, not the store
    // (which another copy of the game or a damaged value may have changed), says if it is a
    // tournament's.
    const Match* match = nullptr;
    // The direct advert, loaded on creation (direct-advert classes only, else null).
    std::unique_ptr<DirectInterstitial> direct;

    void awake() override;
    // Buttons (press style), then the P and back keys, then R. An online match is not restarted
    // (the other player's game goes on with it): its pause page has no restart button and R does
    // nothing.
    // Nor is the menu's demo, which any key ends.
    void update() override;
    // Lets go of the game time it held.
    void onDestroy() override;

    // Holds game time: whatever else stops or starts it meanwhile (an advert that closes, the goal
    // replay's end), the match stands still until UnPauseGame.
    void PauseGame();
    // Lets go of game time: the match runs on at the scale it had, unless something else still
    // holds it. When it held none (no pause before it) it sets normal speed, so that a scale left
    // at 0 does not freeze the match.
    void UnPauseGame();
    // PAUSE → UnPauseGame, PLAY → PauseGame.
    void toggle();
    // Press-style button check; called every frame.
    void touchManager();
    // Direct-advert classes: destroys a held advert and loads a new one.
    void LoadInterstitialAd();

    const PauseTheme& theme() const { return theme_; }

    // The running scene's pause state (isPaused, currentPage), keyed by field name.
    static void dumpState(nlohmann::json& state);

protected:
    explicit PauseManager(const PauseTheme& theme);

private:
    void restart();
    const PauseTheme& theme_;
    bool canTap_ = true;  // never locked: these buttons have no press animation
    TapHandler tap_;
};

class PauseManagerEgypt : public PauseManager {
public:
    PauseManagerEgypt();
};

class PauseManagerMexico : public PauseManager {
public:
    PauseManagerMexico();
};

class PauseManagerWorld : public PauseManager {
public:
    PauseManagerWorld();
    void ShowInterstitialAdworld() { direct->show(); }
};

class PauseManagerWorldCupTow : public PauseManager {
public:
    PauseManagerWorldCupTow();
    void ShowInterstitialAdWorldCupTow() { direct->show(); }
};

}  // namespace discup
