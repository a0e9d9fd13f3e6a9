#include "scenes/SceneRegistry.h"

#include "match/GlobalGameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "scenes/MatchScene.h"
#include "scenes/RenderShowcaseScene.h"
#include "scenes/SampleScene.h"
#include "teams/PlayerAI.h"

namespace discup {

void registerGameScenes() {
    registerMatchScenes();
    SceneManager::registerScene("RenderShowcase", buildRenderShowcaseScene);
    SceneManager::registerScene("Sample", buildSampleScene);

    StateDump::addProvider(GlobalGameManager::dumpState);
    StateDump::addProvider(PlayerAI::dumpState);
}

}  // namespace discup
