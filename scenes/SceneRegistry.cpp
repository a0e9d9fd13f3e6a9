#include "scenes/SceneRegistry.h"

#include "platform/core/SceneManager.h"
#include "scenes/RenderShowcaseScene.h"
#include "scenes/SampleScene.h"

namespace discup {

void registerGameScenes() {
    SceneManager::registerScene("Sample", buildSampleScene);
    SceneManager::registerScene("RenderShowcase", buildRenderShowcaseScene);
}

}  // namespace discup
