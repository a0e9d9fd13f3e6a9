#include "scenes/SceneRegistry.h"

#include "match/GlobalGameManager.h"
#include "penalty/PenaltyController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "scenes/MatchScene.h"
#include "scenes/PenaltyScene.h"
#include "scenes/SampleScene.h"
#include "teams/PlayerAI.h"

namespace discup {

void registerGameScenes() {
    registerMatchScenes();
    registerPenaltyScenes();
    SceneManager::registerScene("Sample", buildSampleScene);

    StateDump::addProvider(GlobalGameManager::dumpState);
    StateDump::addProvider(PlayerAI::dumpState);
    StateDump::addProvider(PenaltyController::dumpState);
}

}  // namespace discup
