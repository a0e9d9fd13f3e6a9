#pragma once
// Building blocks of the 2D-looking screens (menus, configuration, teams, brackets): an
// orthographic main camera looking along +z, a background, panels, labels and buttons.
// Screen space spans x in about ±8.9 and y in ±5 world units at 16:9; nearer objects have a
// smaller z (the camera sits at z = −10).
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "platform/render/Renderers.h"

namespace discup {

class GameObject;
class Scene;

namespace screen {

// A key of the language table: the label shows that key's text in the chosen language.
struct Tr {
    std::string key;
};
// What a label says: a fixed text (names, numbers, symbols) or a key of the language table
// (through a StyledTextTranslator on the label, which fills the text on its first frame).
struct Text {
    Text(const char* fixed) : text(fixed) {}
    Text(std::string fixed) : text(std::move(fixed)) {}
    Text(Tr translated) : key(std::move(translated.key)) {}
    std::string text;
    std::string key;  // empty for a fixed text
};
// Puts a StyledTextTranslator for `text.key` beside the label, when it has a key.
void translate(TextLabel& label, const Text& text);
// A theme's title on its screens: the key "theme." + the theme's suffix ("theme.egypt").
inline Tr themeTitle(std::string_view suffix) { return Tr{"theme." + std::string(suffix)}; }

// Depths: background behind panels, panels behind buttons, captions in front of their faces.
inline constexpr float kBackgroundZ = 5.0f;
inline constexpr float kPanelZ = 2.0f;
inline constexpr float kButtonZ = 0.0f;
inline constexpr float kHalfWidth = 8.9f;
// The screen-wide bars at the top and bottom: wider than a 21 : 9 phone sees (10 units high, so
// about 23.3 wide) with their rounded ends, so that they always meet the screen's sides.
inline constexpr float kBarWidth = 2 * kHalfWidth + 9.0f;
inline constexpr float kTopBarY = 4.4f;  // the centre of the bar across the top of the screens
// The word under a counter ("WINS", "COINS"): big enough to read on a 4 : 3 screen, where a whole
// screen is drawn at three quarters.
inline constexpr float kCounterCaptionSize = 0.3f;

glm::vec4 color(std::uint32_t hex, float alpha = 1.0f);

GameObject& camera(Scene& scene, glm::vec4 clearColor);
// How much the backgrounds are dimmed behind the screens' content (multiplies the picture).
inline constexpr float kBackdropDim = 0.62f;

// The width a caption of a button this size may be drawn in: clear of its rounded ends (0.3 of
// its height, or of half its width when it is taller than wide, at each end).
float captionRoom(glm::vec2 size);

// A full-screen picture, tinted, large enough for every screen shape.
GameObject& background(Scene& scene, const std::string& texture, glm::vec4 tint = glm::vec4(1.0f));
// A flat quad (unlit) at a point and size; z picks the layer.
GameObject& quad(Scene& scene, const std::string& name, const std::string& texture, glm::vec3 at, glm::vec2 size,
                 glm::vec4 tint = glm::vec4(1.0f), GameObject* parent = nullptr);
// A line of 3D text; characterSize is the line height in world units.
TextLabel& label(Scene& scene, const std::string& name, const Text& text, glm::vec3 at, float characterSize,
                 glm::vec4 tint = glm::vec4(1.0f), GameObject* parent = nullptr);
// The least height of a button: 110 px of a 1080 px tall phone screen, 7 mm at 400 dpi, so that a
// finger can hit it. A shorter size asked of button() grows to it (a square one stays square).
inline constexpr float kMinButtonHeight = 1.04f;
// The same 110 px in a match scene, whose camera sees 21.2 units in height (orthographic size 10.6).
inline constexpr float kMinMatchButtonHeight = 2.2f;
// `size` grown to a finger's least height: a shorter one is made minHeight tall (a square one
// stays square); a taller one is left as it is.
glm::vec2 fingerSized(glm::vec2 size, float minHeight = kMinButtonHeight);
// A tappable button: a face quad with a box collider under the given name and a caption in
// front of it. The caption's object is named name + "-caption".
GameObject& button(Scene& scene, const std::string& name, const Text& caption, glm::vec2 at, glm::vec2 size,
                   const std::string& face, float captionSize = 0.0f, GameObject* parent = nullptr);
// The caption label of a button made by button().
TextLabel* caption(GameObject& button);
// A rating bar that grows rightwards from `left`: a dim track and, in it, the fill whose object
// (returned) is lengthened along local x, 1 = full length.
GameObject& bar(Scene& scene, const std::string& name, glm::vec3 left, glm::vec2 size, glm::vec4 fill,
                GameObject* parent = nullptr);
// A dark translucent rounded panel that content sits on.
GameObject& panel(Scene& scene, const std::string& name, glm::vec3 at, glm::vec2 size, float alpha = 0.8f,
                  GameObject* parent = nullptr);
// The bar across the top of a screen (its object is named "TopBar").
GameObject& topBar(Scene& scene);
// An empty object that groups others so that they show and hide together.
GameObject& group(Scene& scene, const std::string& name, GameObject* parent = nullptr);
// A round flag badge `diameter` across: the flag on a thin disc facing the camera (the object
// returned, whose renderer's texture is the flag) and, as its child "<name>-Rim", a frame in
// front that hides the disc's bevel, tinted rimTint. The rim scales with the flag when it pulses.
GameObject& flagDisc(Scene& scene, const std::string& name, const std::string& texture, glm::vec3 at, float diameter,
                     GameObject* parent = nullptr, glm::vec4 rimTint = glm::vec4(1.0f));

// The coins counter of a top bar at (x, y): a coin icon, the value label (returned, named
// "PlayerMoneyText", left-aligned) and the word under it.
TextLabel& coinCounter(Scene& scene, glm::vec2 at, const Text& word);
// A small picture of side 1's half with formation k's five discs on it, the goal at the left;
// `scale` picture units per pitch unit (0.09 gives about 1.4 × 1.6). The object returned groups it.
GameObject& formationPicture(Scene& scene, const std::string& name, int formation, glm::vec3 at, float scale,
                             GameObject* parent = nullptr);

}  // namespace screen
}  // namespace discup
