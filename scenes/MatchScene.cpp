#include "scenes/MatchScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "computer/OpponentAI.h"
#include "computer/SideOneComputer.h"
#include "content/Kits.h"
#include "localization/GameMultiLang.h"
#include "match/FirstMatchHints.h"
#include "match/GlobalGameManager.h"
#if DISCUP_ONLINE
#include "online/OnlineMatch.h"
#include "online/OnlineSession.h"
#endif
#include "pitch/BallManager.h"
#include "pitch/SoccerFieldBgController.h"
#include "pitch/mouseFollow.h"
#include "pitch/playerColliderManager.h"
#include "pitch/playerController.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/store/Prefs.h"
#include "scenes/Clips.h"
#include "scenes/MatchPanels.h"
#include "scenes/ScreenKit.h"
#include "state/Match.h"
#include "state/PitchRules.h"
#include "state/StoredKeys.h"
#include "state/Themes.h"
#include "teams/FormationManager.h"
#include "teams/PlayerAI.h"
#include "teams/TeamsManager.h"
#include "ui/GoalReplay.h"
#include "ui/TurnCue.h"

namespace discup {
namespace {

using P = PitchPhysics;

constexpr MatchTheme matchThemeOf(std::size_t i) {
    const ThemeMatch& m = kThemes[i].match;
    return {m.scene, m.title, m.pitch, m.walls, m.stands, m.accent, i};
}
constexpr MatchTheme kMatchThemes[] = {matchThemeOf(0), matchThemeOf(1), matchThemeOf(2), matchThemeOf(3)};
static_assert(std::size(kMatchThemes) == kThemes.size());

constexpr float kPlayZ = -0.5f;  // discs, ball, pointer
constexpr float kHudZ = -2.0f;   // clock, scores, bars: nearer than anything that moves
constexpr float kHudY = 9.3f;
constexpr float kHudButton = screen::kMinMatchButtonHeight;  // the round HUD buttons' diameter
using R = PitchRules;                                        // the borders, end lines and goal mouths
constexpr float kWall = 1.0f;                                // wall thickness
constexpr float kWallDepth = 2.0f;                           // along z, centred on the play plane

Material textured(const char* texture, glm::vec4 color = glm::vec4(1.0f), bool unlit = false) {
    return Material{color, texture, unlit};
}

GameObject& visual(Scene& scene, const std::string& name, const char* mesh, const Material& material,
                   glm::vec3 position, glm::vec3 scale, GameObject* parent = nullptr) {
    GameObject& o = scene.create(name, "Untagged", parent);
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    o.addComponent<MeshRenderer>(mesh, material);
    return o;
}

void wall(Scene& scene, const char* name, glm::vec3 centre, glm::vec2 size, glm::vec4 color, float degrees = 0.0f) {
    GameObject& w = visual(scene, name, "box", Material{color, "", false}, centre, {size.x, size.y, kWallDepth});
    w.transform().setEulerAngles({0.0f, 0.0f, degrees});
    w.addComponent<BoxCollider>().restitution = P::wallRestitution;
}

TextLabel& label(Scene& scene, const char* name, const std::string& text, glm::vec3 position, float size,
                 glm::vec4 color, TextAlign align = TextAlign::Center, GameObject* parent = nullptr) {
    GameObject& o = scene.create(name, "Untagged", parent);
    o.transform().setPosition(position);
    auto& l = o.addComponent<TextLabel>(text);
    l.characterSize = size;
    l.color = color;
    l.align = align;
    return l;
}

// A tappable face; a size shorter than a finger grows to it.
GameObject& button(Scene& scene, const char* name, const char* face, glm::vec3 position, glm::vec2 size,
                   GameObject* parent = nullptr) {
    size = screen::fingerSized(size, screen::kMinMatchButtonHeight);
    GameObject& b =
        visual(scene, name, "quad", textured(face, glm::vec4(1.0f), true), position, {size.x, size.y, 1.0f}, parent);
    b.addComponent<BoxCollider>(glm::vec3(1.0f, 1.0f, 0.2f)).isTrigger = true;
    return b;
}

void camera(Scene& scene, const MatchTheme& theme) {
    // Orthographic, straight along +z and 10 in front of the play plane: a pointer taken at depth 10
    // lands on the play plane right under it. Sees y from -11.2 to 10 and, at 16:9, x to ±18.8.
    GameObject& cam = scene.create("Main Camera", tags::MainCamera);
    cam.transform().setPosition({0.0f, -0.6f, kPlayZ - 10.0f});
    auto& c = cam.addComponent<Camera>();
    c.orthographic = true;
    c.orthographicSize = 10.6f;
    c.backgroundColor = theme.stands;
}

void pitch(Scene& scene, const MatchTheme& theme, const Match& match) {
    visual(scene, "Stands", "quad", Material{theme.stands, "", false}, {0.0f, -1.0f, 0.05f}, {48.0f, 28.0f, 1.0f});
    GameObject& field =
        visual(scene, "SoccerField", "quad", textured("pitch-0"), {0.0f, (R::topBorder + R::bottomBorder) / 2, 0.0f},
               {2 * R::endLine, R::topBorder - R::bottomBorder, 1.0f});
    field.getComponent<MeshRenderer>()->material.mainTexture = "pitch-" + std::to_string(theme.pitch);
    auto& fields = field.addComponent<SoccerFieldBgController>();
    fields.match = &match;
    for (int i = 0; i < 4; ++i)
        fields.availableFields.push_back(Material{glm::vec4(1.0f), "pitch-" + std::to_string(i), false});

    // Walls just outside the borders; the end walls leave the goal mouths open.
    const float outer = R::endLine + P::goalDepth + kWall;
    wall(scene, "Wall-Top", {0.0f, R::topBorder + kWall / 2, kPlayZ}, {2 * outer, kWall}, theme.walls);
    wall(scene, "Wall-Bottom", {0.0f, R::bottomBorder - kWall / 2, kPlayZ}, {2 * outer, kWall}, theme.walls);
    const float upperH = R::topBorder - R::mouthTop, lowerH = R::mouthBottom - R::bottomBorder;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (R::endLine + kWall / 2);
        const char* end = side < 0 ? "Left" : "Right";
        wall(scene, (std::string("Wall-") + end + "-Upper").c_str(), {x, R::mouthTop + upperH / 2, kPlayZ},
             {kWall, upperH}, theme.walls);
        wall(scene, (std::string("Wall-") + end + "-Lower").c_str(), {x, R::bottomBorder + lowerH / 2, kPlayZ},
             {kWall, lowerH}, theme.walls);
    }
    // A chamfer across each corner, as on real tables: a ball driven into a square corner is held
    // by both walls at once and a disc striking it only bounces off; on the slanted piece it
    // always has a way out along the face.
    const float leg = P::cornerChamfer;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const float cornerY = sy > 0 ? R::topBorder : R::bottomBorder;
            const glm::vec2 face{sx * (R::endLine - leg / 2), cornerY - sy * leg / 2};  // middle of the slant
            const glm::vec2 out = glm::vec2(sx, sy) * (kWall / 2 / std::sqrt(2.0f));
            const std::string name =
                std::string("Wall-Corner-") + (sy > 0 ? "Top" : "Bottom") + (sx > 0 ? "Right" : "Left");
            wall(scene, name.c_str(), {face.x + out.x, face.y + out.y, kPlayZ}, {leg * std::sqrt(2.0f) + kWall, kWall},
                 theme.walls, sx * sy > 0 ? -45.0f : 45.0f);
        }
}

// A goal behind the end line at `side` (-1 side 1's, +1 side 2's): back and side walls, the posts
// at the mouth, the frame, and the trigger inside.
void goal(Scene& scene, float side, const char* triggerTag, const MatchTheme& theme) {
    const char* end = side < 0 ? "Left" : "Right";
    const float mouth = R::mouthTop - R::mouthBottom, midY = (R::mouthTop + R::mouthBottom) / 2;
    const float back = side * (R::endLine + P::goalDepth + kWall / 2);
    const float middle = side * (R::endLine + P::goalDepth / 2);
    wall(scene, (std::string("Goal-") + end + "-Back").c_str(), {back, midY, kPlayZ}, {kWall, mouth + 2 * kWall},
         theme.walls);
    wall(scene, (std::string("Goal-") + end + "-Top").c_str(), {middle, R::mouthTop + kWall / 2, kPlayZ},
         {P::goalDepth, kWall}, theme.walls);
    wall(scene, (std::string("Goal-") + end + "-Bottom").c_str(), {middle, R::mouthBottom - kWall / 2, kPlayZ},
         {P::goalDepth, kWall}, theme.walls);
    for (float y : {R::mouthTop, R::mouthBottom}) {
        GameObject& post = visual(scene, "GatePost", "cylinder", Material{glm::vec4(1.0f), "", false},
                                  {side * R::endLine, y, kPlayZ}, {P::postRadius, P::postRadius, kWallDepth});
        post.setTag(tags::GatePost);
        post.addComponent<CircleCollider>(1.0f, 1.0f).restitution = P::wallRestitution;
    }
    // The frame mesh runs from its mouth at x = 0 to its back at x = 1: it stands on the end line.
    GameObject& frame = visual(scene, std::string("Goal-") + end, "goal", textured("net", theme.walls),
                               {side * R::endLine, midY, -0.75f}, {P::goalDepth, mouth, 1.5f});
    frame.transform().setEulerAngles({0.0f, 0.0f, side < 0 ? 180.0f : 0.0f});
    frame.getComponent<MeshRenderer>()->castShadow = true;

    // The whole ball is over the line when it first touches the trigger.
    const float inner = R::endLine + 2 * P::ballRadius;
    const float outerX = R::endLine + P::goalDepth - 0.1f;
    GameObject& trigger = scene.create(triggerTag, triggerTag);
    trigger.transform().setPosition({side * (inner + outerX) / 2, midY, kPlayZ});
    auto& box = trigger.addComponent<BoxCollider>(glm::vec3(outerX - inner, mouth, kWallDepth));
    box.isTrigger = true;
}

AimObjects aimObjects(Scene& scene) {
    AimObjects aim;
    GameObject& pointer = scene.create("MouseHelperBegin", tags::MouseHelperBegin);
    pointer.transform().setPosition({0.0f, 0.0f, kPlayZ});
    pointer.addComponent<mouseFollow>();
    aim.helperBegin = &pointer;

    visual(scene, "MouseHelperEnd", "quad", textured("shadow", {1, 1, 1, 0.5f}, true), {0.0f, 0.0f, kPlayZ},
           {0.4f, 0.4f, 1.0f})
        .setTag(tags::MouseHelperEnd);
    aim.helperEnd = scene.find("MouseHelperEnd");
    aim.helperEnd->getComponent<MeshRenderer>()->setEnabled(false);

    GameObject& arrow = visual(scene, "HelperArrow", "quad", textured("arrow-power", glm::vec4(1.0f), true),
                               {0.0f, 0.0f, kPlayZ + 0.03f}, {1.0f, 1.0f, 0.001f});
    arrow.setTag(tags::HelperArrow);
    aim.arrowPlane = &arrow;
    GameObject& circle = visual(scene, "ShootCircle", "quad", textured("circle-power", glm::vec4(1.0f), true),
                                {0.0f, 0.0f, kPlayZ + 0.05f}, {1.0f, 1.0f, 0.001f});
    circle.setTag(tags::ShootCircle);
    aim.shootCircle = &circle;
    GameObject& pivot = scene.create("AimPivot", tags::AimPivot, &arrow);
    pivot.transform().setLocalPosition(glm::vec3(0.0f));
    aim.aimPivot = &pivot;

    GameObject& aimArrow = scene.create("AimArrow", tags::AimArrow);
    aimArrow.transform().setPosition({0.0f, 0.0f, kPlayZ + 0.02f});
    aim.aimArrow = &aimArrow;
    // The aim arrow's scale is negative: its body points away from the pull, where the disc will go.
    GameObject& body = visual(scene, "AimArrowBody", "arrow", textured("arrow-aim", glm::vec4(1.0f), true),
                              glm::vec3(0.0f), {1.0f, 0.3f, 1.0f}, &aimArrow);
    body.transform().setLocalPosition({0.2f, 0.0f, 0.0f});
    body.setTag(tags::AimArrowBody);
    aim.aimArrowBody = &body;
    return aim;
}

// What every human disc is handed by the builder.
struct DiscWiring {
    Match* match;
    GameObject* gameController;
    AimObjects aim;
};

// One disc of a side. The disc's own axes are turned so that its right is +x and its forward -y,
// which the aim arrow's angle is measured against; its face and ring are children laid flat.
GameObject& disc(Scene& scene, const std::string& name, const char* tag, glm::vec3 at, const char* flag, bool human,
                 const std::string& rim, const DiscWiring& wiring) {
    GameObject& d = scene.create(name, tag);
    d.transform().setPosition(at);
    d.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
    auto& collider = d.addComponent<CircleCollider>(P::discRadius, P::discHeight);
    collider.restitution = P::discRestitution;
    collider.friction = P::discFriction;
    auto& body = d.addComponent<Rigidbody>();
    body.setMass(P::discMass);
    body.setDrag(P::discDrag);
    body.setFreezeRotation(true);
    d.addComponent<AudioSource>();

    GameObject& face =
        visual(scene, name + "-Face", "disc", textured(flag), at, {P::discRadius, P::discRadius, P::discHeight}, &d);
    face.transform().setRotation(glm::quat(1, 0, 0, 0));
    face.getComponent<MeshRenderer>()->castShadow = true;
    // The side's rim lies on the top face's edge, just in front of it; the face stays the first
    // child, where the line-ups put the flag.
    GameObject& band =
        visual(scene, name + "-Rim", "ring", textured(rim.c_str(), glm::vec4(1.0f), true),
               {at.x, at.y, at.z - P::discHeight / 2 - 0.005f}, {P::discRadius, P::discRadius, 1.0f}, &d);
    band.transform().setRotation(glm::quat(1, 0, 0, 0));
    if (!human) return d;

    GameObject& ring = visual(scene, name + "-Ring", "ring", textured("ring-select", glm::vec4(1.0f), true),
                              {at.x, at.y, -0.02f}, {P::discRadius * 1.35f, P::discRadius * 1.35f, 1.0f}, &d);
    ring.transform().setRotation(glm::quat(1, 0, 0, 0));
    ring.getComponent<MeshRenderer>()->setEnabled(false);
    auto& control = d.addComponent<playerController>();
    control.selectionCircle = &ring;
    control.match = wiring.match;
    control.gameController = wiring.gameController;
    control.useAimObjects(wiring.aim);
    d.addComponent<playerColliderManager>().unitsBallHit = clip("hit-ball");
    return d;
}

void discs(Scene& scene, int perSide, std::size_t theme, const DiscWiring& wiring) {
    struct Side {
        const char* tag;
        const char* prefix;
        int dir;
        const char* flag;
        bool human;
        int side;
    };
    const Side sides[] = {
        {tags::Player, "PlayerUnit-", +1, "flag-0", true, 1},
        {tags::Player2, "Player2Unit-", -1, "flag-1", true, 2},
        {tags::Opponent, "Opponent-Player-", -1, "flag-1", false, 2},
    };
    for (const Side& s : sides)
        for (int i = 0; i < perSide; ++i) {
            glm::vec3 at = FormationManager::getPositionInFormation(0, i);
            at.x *= static_cast<float>(s.dir);
            const std::string rim = "rim-" + std::to_string(content::rimIndex(static_cast<int>(theme), s.side));
            disc(scene, s.prefix + std::to_string(i + 1), s.tag, at, s.flag, s.human, rim, wiring);
        }
}

void ball(Scene& scene, float friction, Match& match) {
    GameObject& b = visual(scene, "Ball", "ball", textured("ball"), {0.0f, -0.81f, -0.7f}, glm::vec3(P::ballRadius));
    b.setTag(tags::Ball);
    b.getComponent<MeshRenderer>()->castShadow = true;
    auto& collider = b.addComponent<SphereCollider>(1.0f);
    collider.restitution = P::ballRestitution;
    collider.friction = friction;
    auto& body = b.addComponent<Rigidbody>();
    body.setMass(P::ballMass);
    body.setDrag(0.9f);
    body.setFreezeRotation(true);  // the visible spin is BallManager's
    body.setBullet(true);
    b.addComponent<AudioSource>();
    auto& trail = b.addComponent<TrailRenderer>();
    // A bright ribbon as wide as the ball, long enough to read the ball's path at a glance.
    trail.time = 0.6f;
    trail.startWidth = 0.9f;
    trail.endWidth = 0.1f;
    trail.color = {1.0f, 0.97f, 0.82f, 1.0f};
    auto& manager = b.addComponent<BallManager>();
    manager.ballHitPost = clip("hit-post");
    manager.match = &match;
}

GameObject& timeBar(Scene& scene, const char* name, float x, float dir, glm::vec4 color) {
    // The bar object's x scale is the remaining fraction; its fill grows from the pivot at x.
    GameObject& bar = scene.create(name);
    bar.transform().setPosition({x, kHudY, kHudZ});
    GameObject& fill = visual(scene, std::string(name) + "-Fill", "quad", textured("bar", color, true), glm::vec3(0.0f),
                              {6.0f, 0.35f, 1.0f}, &bar);
    fill.transform().setLocalPosition({dir * 3.0f, 0.0f, 0.0f});
    return bar;
}

}  // namespace

std::string themeTitleText(std::string_view scene) {
    return GameMultiLang::GetTraduction("title." + std::string(scene));
}

void fitTitleBack(GameObject& back, const std::string& title, float textWidth) {
    // About 0.5 of the letter size per letter, and room for the round ends.
    // Letters, not bytes: every UTF-8 byte but a continuation byte starts one.
    const auto letters = std::count_if(title.begin(), title.end(), [](char c) { return (c & 0xC0) != 0x80; });
    float width = 0.25f * static_cast<float>(letters);
    if (textWidth > 0.0f) width = std::min(width, textWidth);
    back.transform().setLocalScale({width + 1.0f, 0.8f, 1.0f});
}

namespace {

// A label turned back to the camera on the goal banner's copy, which is turned 180° about y (so
// its +z is nearer the camera).
void bannerLabel(Scene& scene, const char* name, const std::string& text, glm::vec3 at, float size, glm::vec4 color,
                 GameObject& banner) {
    Transform& t = label(scene, name, text, glm::vec3(0.0f), size, color, TextAlign::Center, &banner).transform();
    t.setLocalPosition(at);
    t.setLocalEulerAngles({0.0f, 180.0f, 0.0f});
}

Prefab goalBanner() {
    return [](Scene& scene) -> GameObject& {
        GameObject& banner = scene.create("GoalBanner");
        // The picture is 4:1; the face sits 0.6 below the banner, in the middle of the screen.
        GameObject& face = visual(scene, "GoalBanner-Face", "quad", textured("banner-goal", glm::vec4(1.0f), true),
                                  glm::vec3(0.0f), {22.0f, 5.5f, 1.0f}, &banner);
        face.transform().setLocalPosition({0.0f, -0.6f, 0.0f});
        // The copy is turned 180° about y; the face is turned back to look at the camera.
        face.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
        // The word in the band's middle, between its speed lines (the longest word of every
        // language is under 10 wide at this size).
        const std::string goal = GameMultiLang::GetTraduction("match.goal");
        bannerLabel(scene, "GoalBanner-Shadow", goal, {-0.12f, -0.85f, 0.04f}, 3.2f, {0.35f, 0.05f, 0.0f, 0.5f},
                    banner);
        bannerLabel(scene, "GoalBanner-Text", goal, {0.0f, -0.7f, 0.05f}, 3.2f, {0.72f, 0.12f, 0.04f, 1.0f}, banner);
        return banner;
    };
}

// The goal replay's controls, which stand still while the banner slides: its button under the
// banner's place, shown through the goal sequence, and the word "REPLAY" at the top of the pitch
// while it plays.
void replayControls(Scene& scene, GoalReplay& replay) {
    constexpr glm::vec3 at{0.0f, -4.7f, kHudZ};  // its top stays clear of the banner's bottom (at -3.35)
    GameObject& offer = scene.create(GoalReplay::offer);
    // Wide enough for the longest caption ("Wiederholung", 5.4 at this size) with a margin.
    button(scene, GoalReplay::button, "button-blue", at, {6.6f, screen::kMinMatchButtonHeight}, &offer);
    label(scene, "ReplayBtn-caption", GameMultiLang::GetTraduction("match.replay"), at + glm::vec3(0.0f, 0.0f, -0.05f),
          0.8f, glm::vec4(1.0f), TextAlign::Center, &offer);
    offer.setActive(false);
    replay.replayButton = &offer;

    const std::string word = GameMultiLang::GetTraduction("match.replaying");
    GameObject& cue = scene.create("ReplayCue");
    constexpr glm::vec3 cueAt{0.0f, 6.6f, kHudZ};
    label(scene, "ReplayCue-Shadow", word, cueAt + glm::vec3(0.06f, -0.08f, 0.01f), 1.0f, {0.0f, 0.0f, 0.0f, 0.55f},
          TextAlign::Center, &cue);
    label(scene, "ReplayCue-Text", word, cueAt, 1.0f, {1.0f, 0.86f, 0.2f, 1.0f}, TextAlign::Center, &cue);
    cue.setActive(false);
    replay.replayCue = &cue;
}

void hud(Scene& scene, GlobalGameManager& m, const MatchTheme& theme) {
    const glm::vec4 white{1.0f};
    m.timeText = &label(scene, "TimeText", "00 : 00", {0.0f, kHudY, kHudZ}, 0.9f, white);
    m.playerGoalsText = &label(scene, "PlayerGoalsText", "0", {-2.6f, kHudY, kHudZ}, 1.0f, theme.accent);
    m.opponentGoalsText = &label(scene, "OpponentGoalsText", "0", {2.6f, kHudY, kHudZ}, 1.0f, theme.accent);
    m.playerOneName = &label(scene, "PlayerOneName", "", {-15.0f, kHudY, kHudZ}, 0.7f, white, TextAlign::Left);
    m.playerTwoName = &label(scene, "PlayerTwoName", "", {15.0f, kHudY, kHudZ}, 0.7f, white, TextAlign::Right);
    TextLabel& title =
        label(scene, "ThemeTitle", themeTitleText(theme.scene), {0.0f, R::bottomBorder - 0.55f, kHudZ}, 0.5f, white);
    // A dark capsule behind the title keeps it readable on the light walls.
    GameObject& back = visual(scene, "ThemeTitle-Back", "quad", textured("pill", glm::vec4(1.0f), true),
                              {0.0f, R::bottomBorder - 0.55f, kHudZ + 0.02f}, {1.0f, 0.8f, 1.0f});
    fitTitleBack(back, title.text);
    m.p1TimeBar = &timeBar(scene, "P1TimeBar", -10.0f, +1.0f, theme.accent);
    m.p2TimeBar = &timeBar(scene, "P2TimeBar", 10.0f, -1.0f, theme.accent);
    // Round HUD buttons a finger can hit on a phone: 2.2 of the 21.2 units the camera sees in height
    // are 110 px at 1080 (7 mm at 400 dpi). They sit just inside the top corners.
    const glm::vec2 hudButton{kHudButton, kHudButton};
    const float buttonY = 10.0f - kHudButton / 2 - 0.15f;
    button(scene, "P1-newFormationButton", "button-round", {-17.2f, buttonY, kHudZ}, hudButton);
    m.p2FormationButton = &button(scene, "P2-newFormationButton", "button-round", {17.2f, buttonY, kHudZ}, hudButton);
}

// Whose move it is, in words over the top of the pitch and on the names (TurnCue); not in the
// demo match, where the computer plays both sides.
void turnCue(Scene& scene, GlobalGameManager& m, const MatchTheme& theme, const Match& match) {
    if (match.setup.computer[0]) return;
    GameObject& host = scene.create("TurnCue");
    auto& cue = host.addComponent<TurnCue>();
    cue.match = &match;
    cue.cue = &scene.create("TurnCue-Words", "Untagged", &host);
    // The longest words of every language are under 10 wide at this size.
    constexpr glm::vec3 at{0.0f, 6.6f, kHudZ};
    constexpr float size = 0.85f;
    cue.wordsShadow = &label(scene, "TurnCue-Shadow", "", at + glm::vec3(0.06f, -0.08f, 0.01f), size,
                             {0.0f, 0.0f, 0.0f, 0.6f}, TextAlign::Center, cue.cue);
    cue.words = &label(scene, "TurnCue-Text", "", at, size, glm::vec4(1.0f), TextAlign::Center, cue.cue);
    cue.names[0] = m.playerOneName;
    cue.names[1] = m.playerTwoName;
    cue.moverColor = theme.accent;
    for (int side = 0; side < 2; ++side) {
        // Just outside the name's start, between it and the formation button in the corner.
        const glm::vec3 name = cue.names[side]->gameObject().transform().position();
        const float dir = side == 0 ? -1.0f : 1.0f;
        cue.markers[side] =
            &visual(scene, side == 0 ? "TurnMarker-P1" : "TurnMarker-P2", "quad", textured("dot", theme.accent, true),
                    name + glm::vec3(dir * 0.55f, 0.0f, 0.0f), {0.45f, 0.45f, 1.0f});
    }
}

// The first match's hints (FirstMatchHints), made only while they are due.
void hints(Scene& scene, Match& match) {
    if (!match.setup.hintsDue || match.setup.computer[0]) return;
    auto& h = scene.create("FirstMatchHints").addComponent<FirstMatchHints>();
    h.match = &match;
    h.hand = &visual(scene, "HintHand", "quad", textured("hand-hint", glm::vec4(1.0f), true),
                     {0.0f, 0.0f, kPlayZ - 1.2f}, {1.6f, 2.0f, 1.0f});
    const std::string flick = GameMultiLang::GetTraduction("hint.flick");
    h.flickHint = &scene.create("FlickHint");
    h.flickHint->transform().setPosition({0.0f, 0.0f, kPlayZ - 1.3f});
    // A long translation is drawn smaller: the hint stays short enough to pass beside the ball.
    constexpr float kFlickTextWidth = 7.0f;
    label(scene, "FlickHint-Text", flick, {0.0f, 0.0f, kPlayZ - 1.35f}, 0.45f, glm::vec4(1.0f), TextAlign::Center,
          h.flickHint)
        .maxWidth = kFlickTextWidth;
    GameObject& back = visual(scene, "FlickHint-Back", "quad", textured("pill", glm::vec4(1.0f), true),
                              {0.0f, 0.0f, kPlayZ - 1.3f}, {1.0f, 0.8f, 1.0f}, h.flickHint);
    fitTitleBack(back, flick, kFlickTextWidth);
    h.flickHintWidth = back.transform().localScale().x;
    const std::string clock = GameMultiLang::GetTraduction("hint.clock");
    h.clockHint = &scene.create("ShotClockHint");
    h.clockHint->transform().setPosition({-7.0f, kHudY - 0.9f, kHudZ});
    label(scene, "ShotClockHint-Text", clock, {-7.0f, kHudY - 0.9f, kHudZ - 0.05f}, 0.4f, glm::vec4(1.0f),
          TextAlign::Center, h.clockHint);
    fitTitleBack(visual(scene, "ShotClockHint-Back", "quad", textured("pill", glm::vec4(1.0f), true),
                        {-7.0f, kHudY - 0.9f, kHudZ}, {1.0f, 0.8f, 1.0f}, h.clockHint),
                 clock);
}

// The set-up handed to the scene `name` (the demo, a simulation), else the one the store gives.
// Without a store (as Prefs allows) the match reads the defaults and writes to one in memory.
MatchSetup matchSetup(const std::string& name) {
    if (std::optional<MatchSetup> handed = MatchRecord::takeHandedOver()) return std::move(*handed);
    if (PrefsStore* store = Prefs::store()) return MatchSetup::fromStore(*store, name);
    Log::error("No preference store: the match plays on one in memory");
    auto own = std::make_shared<PrefsStore>(":memory:");
    MatchSetup setup = MatchSetup::fromStore(*own, name);
    setup.ownStore = std::move(own);
    return setup;
}

}  // namespace

std::span<const MatchTheme> matchThemes() { return kMatchThemes; }

Match& buildMatchScene(Scene& scene, const MatchTheme& theme, const MatchLayout& layout) {
    camera(scene, theme);
    GameObject& light = scene.create("Directional Light");
    light.transform().setEulerAngles({35.0f, -25.0f, 0.0f});

    // The manager first: its set-up runs before every other component's.
    GameObject& controller = scene.create("GameController", tags::GameController);
    controller.addComponent<AudioSource>();
    auto& m = controller.addComponent<GlobalGameManager>();
    Match& match = m.match;
    match.begin(matchSetup(scene.name()), MatchRecord::carry());
    auto& replay = controller.addComponent<GoalReplay>();
    replay.match = &match;
    m.goalPlane = goalBanner();
    m.startWistle = clip("whistle-start");
    m.finishWistle = clip("whistle-finish");
    m.goalSfx = {clip("goal-cheer-0"), clip("goal-cheer-1"), clip("goal-cheer-2")};
    m.goalHappenedSfx = {clip("goal-horn")};
    m.tapSfx = clip("tap");
    m.crowdChants = {clip("chant-0"), clip("chant-1"), clip("chant-2"), clip("chant-3")};
    for (int i = 0; i < 5; ++i) m.statusModes.push_back("result-" + std::to_string(i));
    m.statusCaptions = {"result.youWin", "result.youLose", "result.player1Wins", "result.player2Wins", "result.draw"};

    // The pointer marker before the discs: they read where it is this frame.
    const AimObjects aim = aimObjects(scene);
    pitch(scene, theme, match);
    goal(scene, -1.0f, tags::PlayerGoalTrigger, theme);
    goal(scene, +1.0f, tags::OpponentGoalTrigger, theme);
    GameObject& basket = scene.create("PlayerBasketCenter", tags::PlayerBasketCenter);
    basket.transform().setPosition({-(R::endLine + P::goalDepth / 2), (R::mouthTop + R::mouthBottom) / 2, kPlayZ});

    discs(scene, layout.discsPerSide, theme.theme, DiscWiring{&match, &controller, aim});
    ball(scene, layout.ballFriction, match);

    GameObject& lineUpObject = scene.create("PlayerAI", tags::PlayerAI);
    auto& lineUp = lineUpObject.addComponent<PlayerAI>();
    lineUp.match = &match;
    lineUpObject.addComponent<SideOneComputer>().match = &match;
    for (int i = 0; i < TeamsManager::teams; ++i) lineUp.availableFlags.push_back("flag-" + std::to_string(i));
    scene.create("OpponentAI", tags::OpponentAI).addComponent<OpponentAI>().match = &match;

    hud(scene, m, theme);
    turnCue(scene, m, theme, match);
    replayControls(scene, replay);
    hints(scene, match);
    buildMatchPanels(scene, m, theme);
#if DISCUP_ONLINE
    if (match.setup.online && OnlineSession::active()) {
        auto& online = controller.addComponent<OnlineMatch>();
        online.match = &match;
        online.manager = &m;
        auto& notice = scene.create("Online-Notice").addComponent<UIText>();
        notice.anchor = {0.5f, 0.62f};
        notice.fontSize = OnlineMatch::kNoticeSize;
        online.notice = &notice;
    }
#endif
    return match;
}

void registerMatchScenes() {
    for (const MatchTheme& theme : kMatchThemes)
        SceneManager::registerScene(theme.scene, [&theme](Scene& scene) { buildMatchScene(scene, theme); });
}

}  // namespace discup
