#pragma once
// What a player sees, kept as data. The window backend draws it; the headless backend keeps it
// for tests and the state dump. A renderer's enabled flag is the component's.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace discup {

struct Material {
    glm::vec4 color{1.0f};
    std::string mainTexture;  // texture name from the content library; empty = plain colour
    bool unlit = false;       // flat UI faces, banners: no lighting
};

// A mesh drawn with the object's transform. Mesh names come from the content library.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::string mesh, Material material) : mesh(std::move(mesh)), material(std::move(material)) {}
    std::string mesh = "quad";
    Material material;
    bool castShadow = false;
    int sortOrder = 0;  // among transparent objects, higher draws later
};

enum class TextAlign { Left, Center, Right };

// Text standing in the 3D scene at the object's transform; characterSize is world units per line.
class TextLabel : public Component {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text) : text(std::move(text)) {}
    std::string text;
    glm::vec4 color{1.0f};
    float characterSize = 1.0f;
    TextAlign align = TextAlign::Center;
    bool bold = true;
    // The widest its drawn lines may be, in the units of characterSize (the label's own, before
    // its object's scale); 0: no limit. A longer text is drawn smaller, every line alike, to fit.
    float maxWidth = 0.0f;
};

// Flat text on the screen. anchor is a point of the screen in 0..1 (0, 0 = bottom left),
// offset moves it in pixels; fontSize is in pixels at 720 px screen height.
class UIText : public Component {
public:
    std::string text;
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 offset{0.0f};
    float fontSize = 28.0f;
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Center;
};

// A rectangle of screen pixels, origin at the bottom left.
struct PixelRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
};

// A flat drop-down list. Choosing another option sets value and calls onValueChanged; choosing
// the option already shown only closes the list. A click (or the first finger) on the box opens
// and closes the list; a click on an option selects it; a click elsewhere closes it. Every press
// the drop-down handles is claimed (Input::pointerClaimed), so the buttons behind it ignore it.
class Dropdown : public Component {
public:
    std::vector<std::string> options;
    int value = 0;
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 size{260.0f, 44.0f};  // pixels at 720 px screen height
    bool expanded = false;
    // False while something covers the drop-down (a modal screen's veil): its list stays closed,
    // it takes no press (they reach what lies over it) and it is drawn dimmed.
    bool interactable = true;
    std::function<void(int)> onValueChanged;
    // Selects an option by index (ignored when out of range) and reports it when it changed.
    void select(int index);
    // The box on the current screen, centred on the anchor.
    PixelRect headerRect() const;
    // Option i of the open list: stacked below the box, or above it when the list would run off
    // the bottom of the screen.
    PixelRect optionRect(int index) const;
    // Its texts, in pixels at 720 px screen height: they start kTextInset in from the left; the
    // box's arrow is centred kCaretFromRight in from its right and keeps kCaretRoom clear.
    static constexpr float kTextInset = 14.0f, kCaretFromRight = 20.0f, kCaretRoom = 42.0f;
    // The widest the shown option's name may be drawn in the box, and a name in the open list,
    // in screen pixels; a longer one is drawn smaller.
    float headerTextRoom() const;
    float optionTextRoom() const;
    // The font size its names are drawn at, in screen pixels, before any is drawn smaller.
    int textPixelSize() const;
    void update() override;
};

// The fading ribbon behind a moving object.
class TrailRenderer : public Component {
public:
    float time = 0.35f;  // seconds a point stays
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.6f};
    bool emitting = true;
    // Forgets the ribbon drawn so far (after a teleport).
    void clear() { ++clearCount; }
    int clearCount = 0;
};

}  // namespace discup
