/*
 * Registers one provider that adds the menus' tap locks and the brackets' stages to the state
 * dump. The fields are static members, so their addresses stay valid whether or not a screen is
 * loaded, and the provider reads the current values on each call.
 */
#include "screens/ScreenState.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/StateDump.h"
#include "screens/MenuController.h"
#include "screens/ThemedMenuController.h"
#include "screens/TournamentManager.h"
#include "state/StoredKeys.h"
#include "state/Themes.h"

namespace discup {

void registerScreenStateDump() {
    StateDump::addProvider([](nlohmann::json& state) {
        // The themed classes' fields, in the order of kThemes.
        const bool* menuTaps[] = {&MenuControllerEgypt::canTap, &MenuControllerMexico::canTap,
                                  &MenuControllerWorldCupTow::canTap, &MenuControllerWorld::canTap};
        const int* stages[] = {&TournamentManagerLeagueOne::torunamentLevel_LeagueOne,
                               &TournamentManagerLeagueTow::torunamentLevel_LeagueTow,
                               &TournamentManagerLeagueTree::torunamentLevel_LeagueTree,
                               &TournamentManagerWorldCup::torunamentLevel_WorldCup};
        // Only the lengths are checked here. The order of both arrays has to follow kThemes by
        // hand, because index i picks the value and the row that names it.
        static_assert(std::size(menuTaps) == kThemes.size() && std::size(stages) == kThemes.size());
        state["MenuController.canTap"] = MenuController::canTap;
        for (std::size_t i = 0; i < kThemes.size(); ++i) {
            state[std::string(kThemes[i].menuClass) + ".canTap"] = *menuTaps[i];
            state[std::string(keys::TournamentLevelPrefix) + kThemes[i].tournament.suffix] = *stages[i];
        }
    });
}

}  // namespace discup
