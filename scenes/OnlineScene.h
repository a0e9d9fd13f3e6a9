#pragma once
// The "Online" scene: host a match, join one by its code, or pick a game on this network.
namespace discup {

class Scene;

void buildOnlineScene(Scene& scene);

}  // namespace discup
