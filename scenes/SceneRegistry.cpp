#include "scenes/SceneRegistry.h"

#include "platform/core/SceneManager.h"
#include "scenes/SampleScene.h"

namespace discup {

void registerGameScenes() {
    SceneManager::registerScene("Sample", buildSampleScene);
}

}  // namespace discup
