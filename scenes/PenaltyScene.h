#pragma once
// The penalty shoot-out scenes of the four themes: the match scene of the same theme with one disc
// a side, a ball without grip, both goal triggers in the goal at positive x, the ten result lights
// and the keeper's hint.
#include <span>

namespace discup {

class Scene;

struct PenaltyTheme {
    const char* scene;  // scene name
    int matchTheme;     // index into matchThemes()
    const char* title;  // in English; the one shown is the language table's "title." + scene
};

// The four penalty themes, in build order.
std::span<const PenaltyTheme> penaltyThemes();

// Builds a whole penalty scene for `theme`.
void buildPenaltyScene(Scene& scene, const PenaltyTheme& theme);

// Registers every penalty scene with the SceneManager.
void registerPenaltyScenes();

}  // namespace discup
