#pragma once

namespace discup {

// Registers every scene of the game with the SceneManager, in build order (index 0 first).
void registerGameScenes();

}  // namespace discup
