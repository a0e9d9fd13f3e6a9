#include "screens/ScreenState.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "screens/MenuController.h"
#include "screens/ThemedMenuController.h"
#include "screens/TournamentManager.h"

namespace discup {

void registerScreenStateDump() {
    StateDump::addProvider([](nlohmann::json& state) {
        state["MenuController.canTap"] = MenuController::canTap;
        state["MenuControllerEgypt.canTap"] = MenuControllerEgypt::canTap;
        state["MenuControllerMexico.canTap"] = MenuControllerMexico::canTap;
        state["MenuControllerWorldCupTow.canTap"] = MenuControllerWorldCupTow::canTap;
        state["MenuControllerWorld.canTap"] = MenuControllerWorld::canTap;
        state["torunamentLevel_WorldCup"] = TournamentManagerWorldCup::torunamentLevel_WorldCup;
        state["torunamentLevel_LeagueOne"] = TournamentManagerLeagueOne::torunamentLevel_LeagueOne;
        state["torunamentLevel_LeagueTow"] = TournamentManagerLeagueTow::torunamentLevel_LeagueTow;
        state["torunamentLevel_LeagueTree"] = TournamentManagerLeagueTree::torunamentLevel_LeagueTree;
    });
}

}  // namespace discup
