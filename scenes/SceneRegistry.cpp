#include "scenes/SceneRegistry.h"

#include "match/GlobalGameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "scenes/MatchScene.h"
#include "scenes/SampleScene.h"
#include "teams/OpponentAI.h"
#include "teams/PlayerAI.h"
#include "ui/IngameFormation.h"
#include "ui/PauseManager.h"

namespace discup {

void registerGameScenes() {
    registerMatchScenes();
    SceneManager::registerScene("Sample", buildSampleScene);

    StateDump::addProvider(GlobalGameManager::dumpState);
    StateDump::addProvider(PlayerAI::dumpState);
    StateDump::addProvider(OpponentAI::dumpState);
    StateDump::addProvider(PauseManager::dumpState);
    StateDump::addProvider(IngameFormation::dumpState);
}

}  // namespace discup
