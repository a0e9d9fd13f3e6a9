/*
 * Wires the game together at start-up: it ties scene names to the functions that build them, hands
 * the state dump its providers, and gives the local ads their look, cards and two questions about
 * the running game. Nothing is built here; the builders and the ad callbacks are stored and run
 * later, so they look up the active scene and live match when called.
 */
#include "scenes/SceneRegistry.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "ads/HouseCards.h"
#include "computer/OpponentAI.h"
#include "penalty/PenaltyController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateDump.h"
#include "platform/store/Prefs.h"
#include "scenes/AdOverlays.h"
#include "scenes/BracketScene.h"
#include "scenes/MatchScene.h"
#include "scenes/MenuScenes.h"
#if DISCUP_ONLINE
#include "scenes/OnlineScene.h"
#endif
#include "scenes/PenaltyScene.h"
#include "scenes/RenderShowcaseScene.h"
#include "scenes/SampleScene.h"
#include "scenes/SetupScenes.h"
#include "scenes/ShopScenes.h"
#include "screens/MenuThemes.h"
#include "screens/ScreenState.h"
#include "screens/ShopState.h"
#include "screens/TournamentManager.h"
#include "state/Match.h"
#include "state/StoredKeys.h"
#include "state/Themes.h"
#include "teams/PlayerAI.h"
#include "ui/IngameFormation.h"
#include "ui/PauseManager.h"

namespace discup {

void registerGameScenes() {
    // "Menu" is the first scene (build index 0).
    SceneManager::registerScene("Menu", buildMainMenu);
    // The index is captured by value, because the builder runs long after the loop variable is
    // gone.
    for (std::size_t i = 0; i < kMenuThemes.size(); ++i)
        SceneManager::registerScene(std::string(kMenuThemes[i].menuScene), [i](Scene& s) { buildThemedMenu(s, i); });
    // Each theme's configuration and teams scenes go in as a pair, so the build order alternates
    // between the two kinds.
    for (std::size_t i = 0; i < kMenuThemes.size(); ++i) {
        SceneManager::registerScene(std::string(kMenuThemes[i].configScene), [i](Scene& s) { buildConfigScene(s, i); });
        SceneManager::registerScene(std::string(kMenuThemes[i].teamsScene), [i](Scene& s) { buildTeamsScene(s, i); });
    }
    for (std::size_t i = 0; i < kTournaments.size(); ++i)
        SceneManager::registerScene(std::string(kTournaments[i].bracketScene),
                                    [i](Scene& s) { buildBracketScene(s, i); });
    SceneManager::registerScene("Shop", buildShop);
#if DISCUP_ONLINE
    // Takes a place in the build order only in online builds, so the scenes registered after it
    // have an index one higher there. Finding them by name avoids the difference.
    SceneManager::registerScene("Online", buildOnlineScene);
#endif
    SceneManager::registerScene("ShopTeam", buildShopTeam);
    SceneManager::registerScene("ShopFormation", buildShopFormation);
    registerScreenStateDump();

    registerMatchScenes();
    registerPenaltyScenes();
    SceneManager::registerScene("RenderShowcase", buildRenderShowcaseScene);
    SceneManager::registerScene("Sample", buildSampleScene);

    StateDump::addProvider(MatchRecord::dumpState);
    StateDump::addProvider(PlayerAI::dumpState);
    StateDump::addProvider(OpponentAI::dumpState);
    StateDump::addProvider(PenaltyController::dumpState);
    StateDump::addProvider(PauseManager::dumpState);
    StateDump::addProvider(IngameFormation::dumpState);
    StateDump::addProvider(dumpShopState);

    // The local advertising forms draw with the screens' look; a scene with a match manager is a
    // match for the house network's pace, unless it plays on a store of its own (the demo); a
    // house card is named by its theme's picture ("bg-" + its look), and none of the running
    // scene's theme is shown.
    LocalAds::setPresenter(&gameAdPresenter());
    LocalAds::setHouseCards(houseCards());
    // Gives an empty string when the active scene belongs to no theme. Otherwise the first three
    // characters are dropped, so "bg-egypt" would give "egypt"; the min keeps a shorter name from
    // being cut past its end, which remove_prefix does not allow.
    LocalAds::setRunningTheme([] {
        const Theme* theme = themeOfScene(SceneManager::activeSceneName());
        if (!theme) return std::string();
        std::string_view picture = theme->look.background;
        picture.remove_prefix(std::min(picture.size(), std::string_view("bg-").size()));
        return std::string(picture);
    });
    // The scene name passed in is ignored and the active scene is asked. Penalty scenes count too,
    // as they also carry an object with the GameController tag. With no live match record the
    // store test does not rule the scene out.
    LocalAds::setMatchScenePredicate([](const std::string&) {
        Scene* scene = SceneManager::activeScene();
        const Match* match = MatchRecord::live();
        return scene && scene->findWithTag(tags::GameController) != nullptr &&
               !(match && match->setup.store != Prefs::store());
    });
}

}  // namespace discup
