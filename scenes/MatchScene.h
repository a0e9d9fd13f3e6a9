#pragma once
// The match scenes of the four themes: one builder, themed by a table of differences.
//
// Pitch geometry (world units): the pitch lies in the x–y plane at z = 0, discs and ball play at
// z = -0.5. End lines at x = ±15.3, side borders at y = -9.8 and 7.8, goal mouths from y = -4.7 to
// 2.7. Walls stand just outside the borders, open only at the goal mouths, with a slanted piece
// across each corner; each goal is a box behind its end line with its trigger inside. Side 1
// defends the -x goal.
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <string_view>

namespace discup {

class GameObject;
class Scene;
struct Match;

struct MatchTheme {
    const char* scene;  // scene name
    const char* title;  // in English; the one shown is the language table's "title." + scene
    int pitch;          // pitch picture used until the stored one is applied
    glm::vec4 walls;    // wall and goal-frame colour
    glm::vec4 stands;   // the ground around the pitch
    glm::vec4 accent;   // labels and bars
    std::size_t theme;  // its row of kThemes
};

// The four match themes, in build order (that of kThemes).
std::span<const MatchTheme> matchThemes();

// The title shown above the pitch of a match or penalty scene, in the chosen language.
std::string themeTitleText(std::string_view scene);
// Sizes the capsule behind a one-line text (the theme title's "ThemeTitle-Back", a hint's) to the
// text, estimated from its letters, no wider than textWidth (when above 0) and the round ends.
void fitTitleBack(GameObject& back, const std::string& title, float textWidth = 0.0f);

// Registers every match scene with the SceneManager.
void registerMatchScenes();

// Physics of the pitch, chosen for the feel of a table game: a full-power flick slides a lone disc
// about half the pitch and stops it within about 3 s; a full-power disc can drive the ball the
// length of the pitch.
//
// The ball is big and grips the discs it meets. Disc and ball then reach 1.55 between centres, which
// closes the lanes of a straight kick-off shot between two defenders and past the keeper's edge,
// and a ball that grazes a defender is turned off its line instead of slipping past into the net.
// A shoot-out plays the same ball without the grip: a kick struck off-centre leaves along the line
// of centres, as wide of the keeper as the kicker aimed it, where a gripping ball is dragged back
// onto the kicker's line and straight into a keeper standing on its spot.
struct PitchPhysics {
    static constexpr float discRadius = 0.85f;
    static constexpr float discHeight = 0.5f;
    static constexpr float discMass = 1.0f;
    static constexpr float discDrag = 2.5f;
    static constexpr float discRestitution = 0.5f;
    static constexpr float discFriction = 0.2f;
    static constexpr float ballRadius = 0.7f;
    static constexpr float ballMass = 0.5f;
    static constexpr float ballRestitution = 0.7f;
    static constexpr float ballFriction = 0.5f;
    static constexpr float penaltyBallFriction = 0.0f;
    static constexpr float wallRestitution = 0.5f;
    static constexpr float postRadius = 0.25f;
    static constexpr float goalDepth = 2.5f;      // from the end line to the back of the goal
    static constexpr float cornerChamfer = 1.5f;  // each leg of the slanted piece across a corner
};

// What a scene built on the match layout changes in it: the penalty scenes play one disc a side and
// their own ball.
struct MatchLayout {
    int discsPerSide = 5;  // the first discs of formation 0, 1..5
    float ballFriction = PitchPhysics::ballFriction;
};

// Builds a whole match scene for `theme`: its match is set up from the set-up handed over
// (MatchRecord::handOver), else from the store, once. Returns the scene's match.
Match& buildMatchScene(Scene& scene, const MatchTheme& theme, const MatchLayout& layout = {});

}  // namespace discup
