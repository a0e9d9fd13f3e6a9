/*
 * Turns one theme row into the complete button list of that theme's menu. Each way to play is a
 * ModeKeys value written at the tap, followed by the configuration scene once the delay has
 * passed. The direct themes also own an advert, which is loaded when the start-up lock opens and
 * is handed to showInterstitial at the tap.
 */
#include "screens/ThemedMenuController.h"

#include <string>

#include "ads/DeploymentSettings.h"
#include "platform/core/SceneManager.h"
#include "screens/ModeKeys.h"

namespace discup {

ThemedMenuController::ThemedMenuController(const MenuTheme& t, bool& canTap) : MenuBase(canTap), theme(t) {
    // For the other themes direct stays null, which LoadInterstitialAd checks for.
    if (theme.menuAdvert == AdPath::Direct)
        direct = std::make_unique<DirectInterstitial>(deploymentSettings().adUnitId(theme.adUnit));
    const int s = theme.soccerType;
    const ModeKeys match{
        .gameMode = 0, .playMode = 0, .soccerType = s, .isTournament = 0, .isPenalty = 0, .penaltyModeLeague = 4};
    ModeKeys twoPlayers = match;
    twoPlayers.gameMode = 1;
    // soccerType is left out, so a penalty shoot-out keeps the stored "SoccerType".
    const ModeKeys penalty{.gameMode = 0,
                           .playMode = 4,
                           .isTournament = 0,
                           .isPenalty = 1,
                           .penaltyMode = theme.penaltyMode,
                           .penaltyModeLeague = theme.penaltyModeLeague};
    // playMode is left out and stays as stored. A negative theme.tournamentType means the theme
    // has none, and that key is not written either.
    ModeKeys tournament{
        .gameMode = 0, .soccerType = s, .isTournament = theme.isTournament, .isPenalty = 0, .penaltyModeLeague = 4};
    if (theme.tournamentType >= 0) tournament.tournamentType = theme.tournamentType;
    const ModeKeys teams{.gameMode = 0, .isTournament = 0, .isPenalty = 0, .penaltyModeLeague = 4};

    auto load = [](std::string_view scene) { return [name = std::string(scene)] { SceneManager::loadScene(name); }; };
    // A way to play: the advert first, then the tap sound, then the keys.
    auto play = [this](const ModeKeys& keys) {
        // The keys are captured by value because the ModeKeys locals end with the constructor.
        return [this, keys] {
            showInterstitial(theme.menuAdvert, direct.get());
            tap.playSfx(tap.tapSfx);
            keys.write();
        };
    };
    auto row = [](std::string_view name, float delay, std::function<void()> store, std::function<void()> action,
                  bool silent = false) {
        // The rows built with play pass silent as true, since play itself plays the tap sound
        // after the advert call.
        return TapButton{std::string(name), delay, std::move(store), std::move(action), std::nullopt, silent};
    };

    tap.buttons = {
        row(
            theme.themeButton, 1.0f, [match] { match.write(); }, load(theme.menuScene)),
        row(theme.onePlayerButton, 1.0f, play(match), load(theme.configScene), true),
        row(theme.twoPlayerButton, 1.0f, play(twoPlayers), load(theme.configScene), true),
        row(theme.penaltyButton, 1.0f, play(penalty), load(theme.configScene), true),
        row(theme.tournamentButton, 1.0f, play(tournament), load(theme.configScene), true),
        row(theme.backToThemeButton, 0.5f, {}, load(theme.menuScene)),
        row(theme.backToMainButton, 0.5f, {}, load("Menu")),
    };
    // A theme may use fewer teams buttons than the array holds; the unused names are empty and get
    // no row.
    for (std::string_view name : theme.teamsButtons)
        if (!name.empty())
            tap.buttons.push_back(row(
                name, 1.0f, [teams] { teams.write(); }, load(theme.teamsScene)));
    for (TapButton& b : commonButtons()) tap.buttons.push_back(std::move(b));
}

void ThemedMenuController::LoadInterstitialAd() {
    if (direct) direct->LoadInterstitialAd();
}

void ThemedMenuController::afterStartUp() { LoadInterstitialAd(); }

}  // namespace discup
