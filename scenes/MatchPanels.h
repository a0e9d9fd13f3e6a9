#pragma once
// What a match scene shows around the play: the end-of-match panel with the result picture, the
// summary and its buttons; the pause button, the pause page of the theme's pause controller and
// the formation panel; and the computer's disc rings and flags.
namespace discup {

class Scene;
class GlobalGameManager;
struct MatchTheme;

// Adds the panels to a match scene built by buildMatchScene and wires them to the manager `m`.
void buildMatchPanels(Scene& scene, GlobalGameManager& m, const MatchTheme& theme);

}  // namespace discup
