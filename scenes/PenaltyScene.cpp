#include "scenes/PenaltyScene.h"

#include <algorithm>
#include <functional>
#include <glm/vec4.hpp>
#include <string>

#include "localization/GameMultiLang.h"
#include "penalty/GoalKeeperController.h"
#include "penalty/PenaltyController.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "scenes/MatchScene.h"
#include "state/Match.h"
#include "state/StoredKeys.h"
#include "state/Themes.h"

namespace discup {
namespace {

constexpr PenaltyTheme penaltyThemeOf(int i) {
    const ThemeMatch& m = kThemes[static_cast<std::size_t>(i)].match;
    return {m.penaltyScene, i, m.penaltyTitle};
}
constexpr PenaltyTheme kPenaltyThemes[] = {penaltyThemeOf(0), penaltyThemeOf(1), penaltyThemeOf(2), penaltyThemeOf(3)};
static_assert(std::size(kPenaltyThemes) == kThemes.size());

constexpr float kHudY = 9.3f;  // the match scene's clock and score row
constexpr float kHudZ = -2.0f;

// The lights take the place of the shot-clock bars, which a shoot-out does not use: side 1's row
// left of the score, side 2's right of it, each in kick order from left to right.
constexpr float kLightsFrom[2] = {-9.0f, 4.2f};
constexpr float kLightStep = 1.2f;
constexpr float kLightSize = 0.98f;

// A light is a round picture: pending, scored (a tick) or missed (a cross).
Material lightMaterial(const char* picture) { return Material{glm::vec4(1.0f), picture, true}; }

// Changes an object of the match layout; a name the layout lost is an error line, not a crash.
void with(Scene& scene, const char* name, const std::function<void(GameObject&)>& change) {
    if (GameObject* o = scene.findIncludingInactive(name))
        change(*o);
    else
        Log::error(std::string("Penalty scene: the match layout has no ") + name);
}

std::vector<GameObject*> lights(Scene& scene, const char* prefix, float fromX) {
    std::vector<GameObject*> row;
    for (int i = 0; i < PenaltyController::kicks / 2; ++i) {
        GameObject& light = scene.create(std::string(prefix) + std::to_string(i + 1));
        light.transform().setPosition({fromX + kLightStep * static_cast<float>(i), kHudY, kHudZ});
        light.transform().setLocalScale({kLightSize, kLightSize, 1.0f});
        light.addComponent<MeshRenderer>("quad", lightMaterial("light-pending"));
        row.push_back(&light);
    }
    return row;
}

// Beside side 1's keeper spot, pointing up and down the goal line.
void hintArrow(Scene& scene, const Match& match, glm::vec4 color) {
    const glm::vec3 spot = match.penaltyKickGKPosition;
    GameObject& hint = scene.create("PenaltyHelperArrow", tags::PenaltyHelperArrow);
    hint.transform().setPosition({spot.x - 1.9f, spot.y, spot.z - 0.1f});
    for (float dir : {1.0f, -1.0f}) {
        // A bold outlined arrow picture from 0.45 to 2.05 away from the middle, up and down.
        GameObject& arrow =
            scene.create(dir > 0 ? "PenaltyHelperArrow-Up" : "PenaltyHelperArrow-Down", "Untagged", &hint);
        arrow.transform().setLocalPosition({0.0f, dir * 1.25f, 0.0f});
        arrow.transform().setLocalEulerAngles({0.0f, 0.0f, dir * 90.0f});
        arrow.transform().setLocalScale({1.6f, 1.0f, 1.0f});
        arrow.addComponent<MeshRenderer>("quad", Material{color, "arrow-hint", true});
    }
    // The word ends beside the arrows; its pill keeps its right end and grows leftwards, about
    // 0.37 a letter ("DRAG": 2.3 wide), so that longer words stay on it.
    const std::string word = GameMultiLang::GetTraduction("hint.drag");
    const auto letters = std::count_if(word.begin(), word.end(), [](char c) { return (c & 0xC0) != 0x80; });
    const float width = 0.37f * static_cast<float>(letters) + 0.8f;
    GameObject& back = scene.create("PenaltyHelperArrow-TextBack", "Untagged", &hint);
    back.transform().setLocalPosition({-0.4f - 0.5f * width, 0.0f, 0.02f});
    back.transform().setLocalScale({width, 0.95f, 1.0f});
    back.addComponent<MeshRenderer>("quad", Material{glm::vec4(1.0f), "pill", true});
    GameObject& text = scene.create("PenaltyHelperArrow-Text", "Untagged", &hint);
    text.transform().setLocalPosition({-0.65f, 0.0f, 0.0f});
    auto& label = text.addComponent<TextLabel>(word);
    label.characterSize = 0.6f;
    label.align = TextAlign::Right;
}

}  // namespace

std::span<const PenaltyTheme> penaltyThemes() { return kPenaltyThemes; }

void buildPenaltyScene(Scene& scene, const PenaltyTheme& theme) {
    const MatchTheme& look = matchThemes()[static_cast<std::size_t>(theme.matchTheme)];
    // The match's ball without its grip (PitchPhysics says why).
    Match& match = buildMatchScene(scene, look, MatchLayout{1, PitchPhysics::penaltyBallFriction});

    // The camera stays the match camera: orthographic, looking straight along +z. Every depth on a
    // pixel's line of sight then reads the same pitch point, so the keeper's drag depth (m.y / 37
    // + 19: 19 at the bottom row, farther up the screen) lands on the goal line under the pointer.

    // One disc a side, on the spots of the first kick: side 1 kicks, side 2 keeps goal.
    with(scene, "PlayerUnit-1", [&](GameObject& d) { d.transform().setPosition(match.penaltyKickStartPosition); });
    for (const char* keeper : {"Player2Unit-1", "Opponent-Player-1"})
        with(scene, keeper, [&](GameObject& d) { d.transform().setPosition(match.penaltyKickGKPosition); });
    for (const char* tag : {tags::Player, tags::Player2, tags::Opponent})
        for (GameObject* disc : scene.findAllWithTag(tag)) disc->addComponent<GoalKeeperController>().match = &match;
    with(scene, "Ball", [&](GameObject& b) { b.transform().setPosition(match.penaltyKickBallPosition); });

    // Every kick goes at the goal at positive x: side 2's trigger moves in beside side 1's, and
    // only the kicking side's is live (the first kick is side 1's).
    GameObject& playerTrigger = *scene.findWithTag(tags::PlayerGoalTrigger);
    GameObject& opponentTrigger = *scene.findWithTag(tags::OpponentGoalTrigger);
    playerTrigger.transform().setPosition(opponentTrigger.transform().position());
    playerTrigger.getComponent<BoxCollider>()->setEnabled(false);

    // No shot clocks and no formations in a shoot-out.
    for (const char* unused : {"P1TimeBar", "P2TimeBar", "P1-newFormationButton", "P2-newFormationButton"})
        with(scene, unused, [](GameObject& o) { o.setActive(false); });
    const std::string title = themeTitleText(theme.scene);
    with(scene, "ThemeTitle", [&title](GameObject& o) { o.getComponent<TextLabel>()->text = title; });
    with(scene, "ThemeTitle-Back", [&title](GameObject& o) { fitTitleBack(o, title); });

    GameObject& controller = *scene.findWithTag(tags::GameController);
    auto& penalty = controller.addComponent<PenaltyController>();
    penalty.match = &match;
    penalty.resultMat = {lightMaterial("light-pending"), lightMaterial("light-scored"), lightMaterial("light-missed")};
    penalty.player1Lights = lights(scene, "P1Light-", kLightsFrom[0]);
    penalty.player2Lights = lights(scene, "P2Light-", kLightsFrom[1]);
    penalty.playerGoalTrigger = &playerTrigger;
    penalty.opponentGoalTrigger = &opponentTrigger;

    hintArrow(scene, match, look.accent);
}

void registerPenaltyScenes() {
    for (const PenaltyTheme& theme : kPenaltyThemes)
        SceneManager::registerScene(theme.scene, [&theme](Scene& scene) { buildPenaltyScene(scene, theme); });
}

}  // namespace discup
