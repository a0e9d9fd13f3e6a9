/*
 * Builds a still scene by hand with one object or more for each drawing path: textured and plain
 * lit meshes, shadows, a translucent ring, a trail, 3D labels and screen text. Everything is
 * created in one pass through meshObject or directly on the scene. After that only the ball moves,
 * driven by its Orbit component, so a change on screen elsewhere comes from the renderer and not
 * from the scene.
 */
#include "scenes/RenderShowcaseScene.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "state/StoredKeys.h"

namespace discup {
namespace {

// Moves the ball round an ellipse so that its trail shows.
class Orbit : public Component {
public:
    // The position is worked out afresh from the level's clock, not added up, so the path does not
    // depend on the frame rate. One lap takes 2π / 1.6, about 3.9 seconds, round the pitch's
    // centre (0, -1), starting at (6, -1).
    void update() override {
        const float t = Time::timeSinceLevelLoad() * 1.6f;
        transform().setPosition({6.0f * std::cos(t), 3.0f * std::sin(t) - 1.0f, -0.5f});
    }
};

struct DiscRow {
    float x, y;
    glm::vec4 color;
};
constexpr DiscRow kDiscs[] = {
    {-9.0f, 0.0f, {0.85f, 0.15f, 0.18f, 1}},  {-6.0f, 3.5f, {0.85f, 0.15f, 0.18f, 1}},
    {-6.0f, -3.5f, {0.85f, 0.15f, 0.18f, 1}}, {9.0f, 0.0f, {0.15f, 0.35f, 0.9f, 1}},
    {6.0f, 3.5f, {0.15f, 0.35f, 0.9f, 1}},    {6.0f, -3.5f, {0.15f, 0.35f, 0.9f, 1}},
};

// The picture is left empty and the material lit; callers that need a texture or a shadow set it
// on the returned object's MeshRenderer.
GameObject& meshObject(Scene& s, const char* name, const char* mesh, glm::vec3 at, glm::vec3 scale, glm::vec4 color) {
    GameObject& o = s.create(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale(scale);
    o.addComponent<MeshRenderer>(mesh, Material{color, "", false});
    return o;
}

}  // namespace

void buildRenderShowcaseScene(Scene& scene) {
    GameObject& cam = scene.create("Main Camera", tags::MainCamera);
    cam.transform().setPosition({0.0f, -13.0f, -21.0f});
    // The tilt turns the view up towards the pitch: from y = -13 and 21 units away, its axis meets
    // z = 0 at -13 + 21 · tan 32°, about y = 0.1.
    cam.transform().setRotation(glm::angleAxis(glm::radians(-32.0f), glm::vec3(1, 0, 0)));
    auto& c = cam.addComponent<Camera>();
    c.fieldOfView = 50.0f;
    c.backgroundColor = {0.10f, 0.20f, 0.30f, 1.0f};

    meshObject(scene, "pitch", "box", {0, -1, 0.25f}, {31.0f, 18.0f, 0.5f}, {1, 1, 1, 1})
        .getComponent<MeshRenderer>()
        ->material.mainTexture = "pitch-1";
    for (const DiscRow& d : kDiscs)
        meshObject(scene, "disc", "disc", {d.x, d.y, -0.25f}, {0.8f, 0.8f, 0.5f}, d.color)
            .getComponent<MeshRenderer>()
            ->castShadow = true;
    // Sits round the first red disc, with z = -0.52 bringing it nearer the camera than that disc's
    // centre at -0.25.
    GameObject& ring =
        meshObject(scene, "ring", "ring", {-9.0f, 0.0f, -0.52f}, {1.2f, 1.2f, 1.0f}, {1.0f, 0.9f, 0.2f, 0.6f});
    ring.getComponent<MeshRenderer>()->sortOrder = 1;

    GameObject& ball = meshObject(scene, "ball", "ball", {0, -1, -0.5f}, {0.5f, 0.5f, 0.5f}, {1, 1, 1, 1});
    ball.getComponent<MeshRenderer>()->material.mainTexture = "ball";
    ball.getComponent<MeshRenderer>()->castShadow = true;
    ball.addComponent<TrailRenderer>().color = {1.0f, 1.0f, 1.0f, 0.55f};
    ball.addComponent<Orbit>();

    constexpr TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    constexpr const char* words[] = {"LEFT", "CENTRE", "RIGHT"};
    // All three labels share x = 0 and step down from y = 9.5 to 8.2 and 6.9, so that their
    // different alignments show against one vertical line.
    for (int i = 0; i < 3; ++i) {
        GameObject& label = scene.create("label");
        label.transform().setPosition({0.0f, 9.5f - 1.3f * static_cast<float>(i), -0.6f});
        auto& l = label.addComponent<TextLabel>(words[i]);
        l.align = aligns[i];
        l.characterSize = 1.1f;
        l.color = {1.0f, 0.95f, 0.6f, 1.0f};
    }

    GameObject& score = scene.create("score");
    auto& t = score.addComponent<UIText>();
    t.text = "2 : 1";
    t.anchor = {0.5f, 1.0f};
    t.offset = {0.0f, -40.0f};
    t.fontSize = 44.0f;
    GameObject& clock = scene.create("clock");
    auto& k = clock.addComponent<UIText>();
    k.text = "03 : 12\nsecond line";
    k.anchor = {0.0f, 1.0f};
    k.offset = {30.0f, -40.0f};
    k.align = TextAlign::Left;
    GameObject& menu = scene.create("menu");
    auto& d = menu.addComponent<Dropdown>();
    d.options = {"Grass", "Sand", "Snow", "Night"};
    d.value = 1;
    d.anchor = {0.85f, 0.9f};
    // Opened from the start, so that the list is drawn without a tap.
    d.expanded = true;
}

}  // namespace discup
