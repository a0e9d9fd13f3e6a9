/*
 * Assembles screen furniture from a few primitives. Most pieces come down to quad and label, which
 * create an object, place it relative to its parent and add one renderer; button, bar, flagDisc
 * and formationPicture nest such objects and use the parent's scale to size or move the parts
 * together. Because a child inherits that scale, the nested pieces either undo it or rely on it,
 * and changing a parent's scale changes both. Layers are kept apart by z alone, with the smaller
 * value in front.
 */
#include "scenes/ScreenKit.h"

#include <algorithm>

#include "localization/TextTranslator.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "state/PitchRules.h"
#include "state/StoredKeys.h"
#include "teams/FormationManager.h"

namespace discup::screen {

// Reads 0xRRGGBB and ignores higher bits: 0xF5C542 gives about (0.96, 0.77, 0.26). Opacity comes
// only from alpha.
glm::vec4 color(std::uint32_t hex, float alpha) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

GameObject& camera(Scene& scene, glm::vec4 clearColor) {
    GameObject& cam = scene.create("Main Camera", tags::MainCamera);
    cam.transform().setPosition({0.0f, 0.0f, -10.0f});
    auto& c = cam.addComponent<Camera>();
    c.orthographic = true;
    // Half the height of the view, which gives the screens their y range of ±5.
    c.orthographicSize = 5.0f;
    c.backgroundColor = clearColor;
    return cam;
}

GameObject& background(Scene& scene, const std::string& texture, glm::vec4 tint) {
    // The picture keeps its 1.75 : 1 shape and covers every screen from 4 : 3 (the view grows to
    // y = ±6.7) to 21 : 9 (x = ±11.7); what lies beyond the view is cut off, never stretched.
    constexpr float width = 24.0f, height = width / 1.75f;
    // 24 / 1.75 is about 13.7, so the edges lie at x = ±12 and y = ±6.86, just outside both
    // limits.
    return quad(scene, "Background", texture, {0.0f, 0.0f, kBackgroundZ}, {width, height}, tint);
}

// Position and size are local, so under a scaled parent both are multiplied by its scale; pass an
// unscaled group to keep world units.
GameObject& quad(Scene& scene, const std::string& name, const std::string& texture, glm::vec3 at, glm::vec2 size,
                 glm::vec4 tint, GameObject* parent) {
    GameObject& q = scene.create(name, "Untagged", parent);
    q.transform().setLocalPosition(at);
    q.transform().setLocalScale({size.x, size.y, 1.0f});
    q.addComponent<MeshRenderer>("quad", Material{tint, texture, true});
    return q;
}

void translate(TextLabel& label, const Text& text) {
    // A Text made from a key has an empty text, so its label stays blank until the translator has
    // filled it.
    if (!text.key.empty()) label.gameObject().addComponent<StyledTextTranslator>(text.key);
}

TextLabel& label(Scene& scene, const std::string& name, const Text& text, glm::vec3 at, float characterSize,
                 glm::vec4 tint, GameObject* parent) {
    GameObject& o = scene.create(name, "Untagged", parent);
    o.transform().setLocalPosition(at);
    auto& l = o.addComponent<TextLabel>(text.text);
    translate(l, text);
    l.characterSize = characterSize;
    l.color = tint;
    return l;
}

// With the default height, 3 × 0.6 becomes 3 × 1.04 and 0.8 × 0.8 becomes 1.04 × 1.04. The square
// test is exact: 0.8 × 0.81 keeps its width and grows only in height.
glm::vec2 fingerSized(glm::vec2 size, float minHeight) {
    if (size.y >= minHeight) return size;
    return {size.x == size.y ? minHeight : size.x, minHeight};
}

// A 4 × 1.04 button leaves 4 - 0.6 · 1.04, about 3.38. Once the height passes half the width the
// result stays at 0.7 of the width, so it cannot reach zero on a narrow button.
float captionRoom(glm::vec2 size) { return size.x - 0.6f * std::min(size.y, size.x / 2.0f); }

GameObject& button(Scene& scene, const std::string& name, const Text& text, glm::vec2 at, glm::vec2 size,
                   const std::string& face, float captionSize, GameObject* parent) {
    // Must come first: the face, the caption's counter-scale and the caption's room all use the
    // grown size. The collider is 1 × 1 in local units and gets the same size through the face's
    // scale.
    size = fingerSized(size);
    GameObject& b = quad(scene, name, face, {at.x, at.y, kButtonZ}, size, glm::vec4(1.0f), parent);
    b.addComponent<BoxCollider>(glm::vec3(1.0f, 1.0f, 0.2f));
    // The caption undoes the face's scale so that its letters keep their shape.
    GameObject& c = scene.create(name + "-caption", "Untagged", &b);
    c.transform().setLocalPosition({0.0f, 0.0f, -0.05f});
    c.transform().setLocalScale({1.0f / size.x, 1.0f / size.y, 1.0f});
    auto& l = c.addComponent<TextLabel>(text.text);
    translate(l, text);
    // Zero or less asks for the default. As the height is at least 1.04 by now, 0.42 of it is over
    // the cap and the default comes to 0.42.
    l.characterSize = captionSize > 0.0f ? captionSize : std::min(0.42f, size.y * 0.42f);
    // A long translation is drawn smaller, clear of the face's rounded ends.
    l.maxWidth = captionRoom(size);
    return b;
}

// Looks at direct children only and returns the first with a TextLabel, or null when there is
// none, so callers must check.
TextLabel* caption(GameObject& button) {
    for (Transform* child : button.transform().children())
        if (auto* l = child->gameObject().getComponent<TextLabel>()) return l;
    return nullptr;
}

GameObject& bar(Scene& scene, const std::string& name, glm::vec3 left, glm::vec2 size, glm::vec4 fill,
                GameObject* parent) {
    // The track hangs beside the frame, not in it, so it needs its own centre, half a width right
    // of `left`. It lies 0.02 behind the fill.
    quad(scene, name + "-track", "white", {left.x + size.x / 2, left.y, left.z + 0.02f}, size, color(0x000000, 0.35f),
         parent);
    GameObject& frame = scene.create(name + "-frame", "Untagged", parent);
    frame.transform().setLocalPosition(left);
    frame.transform().setLocalScale({size.x, size.y, 1.0f});
    GameObject& pivot = scene.create(name, "Untagged", &frame);
    pivot.transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // Centred half a unit right of the pivot, the fill has its left end on the pivot's origin, so
    // scaling the pivot moves only the right end. The frame carries the real size: on a bar 3
    // wide, a pivot x scale of 0.6 shows 1.8.
    quad(scene, name + "-fill", "white", {0.5f, 0.0f, 0.0f}, {1.0f, 1.0f}, fill, &pivot);
    return pivot;
}

GameObject& panel(Scene& scene, const std::string& name, glm::vec3 at, glm::vec2 size, float alpha,
                  GameObject* parent) {
    return quad(scene, name, "panel", at, size, color(0x0A1220, alpha), parent);
}

GameObject& topBar(Scene& scene) {
    // Centred at 4.4 and 1.4 high, it reaches from 3.7 to 5.1, a little past the top of the view.
    return quad(scene, "TopBar", "panel", {0.0f, kTopBarY, kPanelZ}, {kBarWidth, 1.4f}, color(0x070C16, 0.9f));
}

GameObject& group(Scene& scene, const std::string& name, GameObject* parent) {
    return scene.create(name, "Untagged", parent);
}

GameObject& flagDisc(Scene& scene, const std::string& name, const std::string& texture, glm::vec3 at, float diameter,
                     GameObject* parent, glm::vec4 rimTint) {
    // The disc mesh has radius 1 and its flag fills radius 0.9; the rim's band covers 0.80 to
    // 0.97 of its half size, so a disc a little smaller than the rim hides its edge under it.
    constexpr float kDiscToRim = 0.5f / 1.04f;
    constexpr float kThickness = 0.04f;
    GameObject& f = scene.create(name, "Untagged", parent);
    f.transform().setLocalPosition(at);
    // For a diameter of 1 the disc's radius is 0.481. Its flag ends at 0.433 and its edge at
    // 0.481, both under the rim's band from 0.40 to 0.485.
    const float radius = diameter * kDiscToRim;
    f.transform().setLocalScale({radius, radius, kThickness});
    f.addComponent<MeshRenderer>("disc", Material{glm::vec4(1.0f), texture, true});
    GameObject& rim = scene.create(name + "-Rim", "Untagged", &f);
    rim.transform().setLocalPosition({0.0f, 0.0f, -1.0f});  // kThickness in front of the centre
    // Undoes the disc's scale down to the diameter itself: 0.481 / 0.481 makes the rim 1 wide for
    // a diameter of 1.
    rim.transform().setLocalScale({1.0f / kDiscToRim, 1.0f / kDiscToRim, 1.0f});
    rim.addComponent<MeshRenderer>("quad", Material{rimTint, "badge-rim", true});
    return f;
}

TextLabel& coinCounter(Scene& scene, glm::vec2 at, const Text& word) {
    const float z = kPanelZ - 0.1f;
    quad(scene, "CoinIcon", "dot", {at.x, at.y, kPanelZ - 0.05f}, {0.62f, 0.62f}, color(0xF5C542));
    quad(scene, "CoinIconRim", "ring", {at.x, at.y, kPanelZ - 0.07f}, {0.5f, 0.5f}, color(0xB07A16));
    // Starts at "0"; the caller writes the real amount into the returned label. Left alignment
    // lets a longer number grow away from the icon.
    TextLabel& coins = label(scene, "PlayerMoneyText", "0", {at.x + 0.65f, at.y + 0.03f, z}, 0.5f, color(0xF5C542));
    coins.align = TextAlign::Left;
    TextLabel& caption =
        label(scene, "CoinsCaption", word, {at.x + 0.65f, at.y - 0.45f, z}, kCounterCaptionSize, color(0xB4C0D2));
    caption.align = TextAlign::Left;
    return coins;
}

GameObject& formationPicture(Scene& scene, const std::string& name, int formation, glm::vec3 at, float scale,
                             GameObject* parent) {
    constexpr float halfLength = PitchRules::endLine, midY = (PitchRules::topBorder + PitchRules::bottomBorder) / 2;
    const glm::vec2 size{halfLength * scale, (PitchRules::topBorder - PitchRules::bottomBorder) * scale};
    GameObject& root = group(scene, name, parent);
    root.transform().setLocalPosition(at);
    // The four layers are 0.01 apart from back to front: lines, grass, goal, discs. This quad is
    // 0.12 larger than the grass, so a border 0.06 wide shows on each side.
    quad(scene, name + "-Lines", "white", {0.0f, 0.0f, 0.02f}, size + glm::vec2(0.12f), {1.0f, 1.0f, 1.0f, 0.75f},
         &root);
    quad(scene, name + "-Grass", "white", {0.0f, 0.0f, 0.01f}, size, {0.16f, 0.5f, 0.22f, 1.0f}, &root);
    const float mouth = (PitchRules::mouthTop - PitchRules::mouthBottom) * scale;
    // The mouth's centre is measured from the middle of the pitch, since the picture's own origin
    // lies there.
    const float mouthY = ((PitchRules::mouthTop + PitchRules::mouthBottom) / 2 - midY) * scale;
    quad(scene, name + "-Goal", "white", {-size.x / 2 - 0.1f, mouthY, 0.0f}, {0.14f, mouth}, glm::vec4(1.0f), &root);
    for (int i = 0; i < 5; ++i) {
        // Side 1's half runs from x = -halfLength to 0, so adding half of that length centres it:
        // a spot on the end line lands on the picture's left edge, one on the halfway line on its
        // right. Discs are 0.28 across at a scale of 0.09 and change in proportion.
        const glm::vec3 spot = FormationManager::getPositionInFormation(formation, i);
        quad(scene, name + "-Disc-" + std::to_string(i + 1), "dot-framed",
             {(spot.x + halfLength / 2) * scale, (spot.y - midY) * scale, -0.01f}, glm::vec2(scale * (0.28f / 0.09f)),
             glm::vec4(1.0f), &root);
    }
    return root;
}

}  // namespace discup::screen
