#include "scenes/MatchPanels.h"

#include <algorithm>
#include <string>

#include "match/GlobalGameManager.h"
#include "match/StoredKeys.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderers.h"
#include "scenes/Clips.h"
#include "scenes/MatchScene.h"
#include "screens/GameSummaryManager.h"
#include "teams/FormationManager.h"
#include "teams/OpponentAI.h"
#include "teams/OpponentUnitController.h"
#include "teams/TeamsManager.h"
#include "ui/IngameFormation.h"
#include "ui/PauseManager.h"

namespace discup {
namespace {

// Depths: nearer the camera (at z = -10.5) is a smaller z. The HUD stands at -2; a shade at -1.5,
// behind the HUD, keeps taps off the discs while a panel is up; the end panel, the pause page and
// the formation panel stack in front of the HUD in that order.
constexpr float kShadeZ = -1.5f;
constexpr float kEndPanelZ = -4.0f;
constexpr float kPausePageZ = -5.0f;
constexpr float kFormationPanelZ = -6.0f;
constexpr float kHudZ = -2.0f;
constexpr glm::vec2 kButton{4.5f, 1.4f};
// Where set-up puts the continue button of a tournament match (world position).
constexpr glm::vec3 kContinueSpot{10.262f, -8.9f, -4.0f};

const glm::vec4 kWhite{1.0f};
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.45f};

// An unscaled object that groups others, so that they show and hide together.
GameObject& group(Scene& scene, const char* name, glm::vec3 at, GameObject* parent = nullptr) {
    GameObject& g = scene.create(name, "Untagged", parent);
    g.transform().setLocalPosition(at);
    return g;
}

GameObject& quad(Scene& scene, const std::string& name, const std::string& texture, glm::vec3 at, glm::vec2 size,
                 GameObject* parent, glm::vec4 tint = kWhite) {
    GameObject& q = scene.create(name, "Untagged", parent);
    q.transform().setLocalPosition(at);
    q.transform().setLocalScale({size.x, size.y, 1.0f});
    q.addComponent<MeshRenderer>("quad", Material{tint, texture, true});
    return q;
}

TextLabel& label(Scene& scene, const std::string& name, const std::string& text, glm::vec3 at, float size,
                 GameObject* parent, glm::vec4 color = kWhite) {
    GameObject& o = scene.create(name, "Untagged", parent);
    o.transform().setLocalPosition(at);
    auto& l = o.addComponent<TextLabel>(text);
    l.characterSize = size;
    l.color = color;
    return l;
}

// A caption in front of a button face of `size`; it undoes the face's scale to keep its letters' shape.
void caption(Scene& scene, GameObject& face, const std::string& text, glm::vec2 size) {
    GameObject& c = scene.create(face.name() + "-caption", "Untagged", &face);
    c.transform().setLocalPosition({0.0f, 0.0f, -0.05f});
    c.transform().setLocalScale({1.0f / size.x, 1.0f / size.y, 1.0f});
    c.addComponent<TextLabel>(text).characterSize = std::min(0.6f, size.y * 0.42f);
}

// A tappable button: a face with a box collider under `name` and a caption in front of it.
GameObject& button(Scene& scene, const char* name, const std::string& text, const char* face, glm::vec3 at,
                   glm::vec2 size, GameObject* parent) {
    GameObject& b = quad(scene, name, face, at, size, parent);
    b.addComponent<BoxCollider>(glm::vec3(1.0f, 1.0f, 0.2f)).isTrigger = true;
    caption(scene, b, text, size);
    return b;
}

// A see-through cover over the whole pitch, behind the HUD: taps on it reach no disc.
void shade(Scene& scene, const char* name, float parentZ, GameObject& parent) {
    GameObject& s = quad(scene, name, "white", {0.0f, -0.6f, kShadeZ - parentZ}, {40.0f, 24.0f}, &parent, kShade);
    s.addComponent<BoxCollider>(glm::vec3(1.0f, 1.0f, 0.2f)).isTrigger = true;
    s.getComponent<MeshRenderer>()->sortOrder = -1;
}

std::vector<std::string> flagNames() {
    std::vector<std::string> flags;
    for (int i = 0; i < TeamsManager::teams; ++i) flags.push_back("flag-" + std::to_string(i));
    return flags;
}

// The computer's discs: a selection ring each and their controller; the line-up's flag pictures.
void computerSide(Scene& scene) {
    constexpr float ring = PitchPhysics::discRadius * 1.35f;
    for (GameObject* disc : scene.findAllWithTag(tags::Opponent)) {
        const glm::vec3 at = disc->transform().position();
        GameObject& r = quad(scene, disc->name() + "-Ring", "ring", glm::vec3(0.0f), {ring, ring}, disc);
        r.getComponent<MeshRenderer>()->mesh = "ring";
        r.transform().setRotation(glm::quat(1, 0, 0, 0));
        r.transform().setPosition({at.x, at.y, -0.02f});
        r.getComponent<MeshRenderer>()->setEnabled(false);
        auto& unit = disc->addComponent<OpponentUnitController>();
        unit.selectionCircle = &r;
        unit.unitsBallHit = clip("hit-ball");
    }
    if (GameObject* ai = scene.findWithTag(tags::OpponentAI))
        if (auto* opponent = ai->getComponent<OpponentAI>()) opponent->availableFlags = flagNames();
}

// The summary of the match just played: flags and four statistics a side.
void summary(Scene& scene, GameObject& panel) {
    GameObject& root = group(scene, "GameSummary", {0.0f, 0.0f, 0.0f}, &panel);
    auto& s = root.addComponent<GameSummaryManager>();
    s.availableFlags = flagNames();
    s.uiP1Flag = &quad(scene, "SummaryP1Flag", "flag-0", {-6.0f, 1.4f, 0.0f}, {3.6f, 2.4f}, &root);
    s.uiP2Flag = &quad(scene, "SummaryP2Flag", "flag-1", {6.0f, 1.4f, 0.0f}, {3.6f, 2.4f}, &root);
    struct Row {
        const char* title;
        TextLabel* GameSummaryManager::*p1;
        TextLabel* GameSummaryManager::*p2;
    };
    const Row rows[] = {
        {"Goals", &GameSummaryManager::uiP1Goals, &GameSummaryManager::uiP2Goals},
        {"Shots", &GameSummaryManager::uiP1Shoots, &GameSummaryManager::uiP2Shoots},
        {"Passes", &GameSummaryManager::uiP1Pass, &GameSummaryManager::uiP2Pass},
        {"Shots to goal", &GameSummaryManager::uiP1ShootsToGate, &GameSummaryManager::uiP2ShootsToGate},
    };
    float y = -1.2f;
    for (const Row& row : rows) {
        const std::string name = std::string("Summary-") + row.title;
        label(scene, name, row.title, {0.0f, y, 0.0f}, 0.75f, &root);
        s.*row.p1 = &label(scene, name + "-P1", "0", {-6.0f, y, 0.0f}, 0.9f, &root);
        s.*row.p2 = &label(scene, name + "-P2", "0", {6.0f, y, 0.0f}, 0.9f, &root);
        y -= 1.4f;
    }
}

// The end-of-match panel. Set-up hides it and its continue buttons; the end of the match shows it.
void endPanel(Scene& scene, GlobalGameManager& m) {
    GameObject& panel = group(scene, "GameStatusPlane", {0.0f, 0.0f, kEndPanelZ});
    m.gameStatusPlane = &panel;
    shade(scene, "GameStatusShade", kEndPanelZ, panel);
    quad(scene, "GameStatusPlane-Face", "panel", {0.0f, -0.6f, 0.1f}, {28.0f, 18.4f}, &panel);
    m.statusTextureObject = &quad(scene, "StatusTexture", "result-4", {0.0f, 5.4f, -0.02f}, {12.0f, 4.4f}, &panel);
    summary(scene, panel);

    m.BntExtraTime = &button(scene, "BtnExtraTime", "Extra time", "button-green",
                             {-kContinueSpot.x, kContinueSpot.y, 0.0f}, kButton, &panel);
    m.BntExtraTime->setActive(false);
    m.bntRestart = &button(scene, "RestartBtnSummary", "Restart", "button-blue",
                           {kContinueSpot.x, kContinueSpot.y, 0.0f}, kButton, &panel);
    const glm::vec3 at{0.0f, kContinueSpot.y, 0.0f};
    m.continueTournamentBtnWorld =
        &button(scene, "ContinueTournamentBtnWorld", "Continue", "button-orange", at, kButton, &panel);
    m.continueTournamentBtnLeagueMexico =
        &button(scene, "ContinueTournamentBtnLeagueMexico", "Continue", "button-orange", at, kButton, &panel);
    m.continueTournamentBtnLeagueegypt =
        &button(scene, "ContinueTournamentBtnLeagueegypt", "Continue", "button-orange", at, kButton, &panel);
    m.continueTournamentBtnLeagueWorldCupTow =
        &button(scene, "ContinueTournamentBtnLeagueWorldCupTow", "Continue", "button-orange", at, kButton, &panel);
}

// The pause controller of the theme's class, told by the theme's scene name ("GameLeagueegypt",
// and the penalty scenes' "PenaltyLeagueegypt" alike).
PauseManager& pauseController(GameObject& host, const MatchTheme& theme) {
    const std::string name = theme.scene;
    auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
    if (has("egypt")) return host.addComponent<PauseManagerEgypt>();
    if (has("Mexico")) return host.addComponent<PauseManagerMexico>();
    if (has("WorldCupTow")) return host.addComponent<PauseManagerWorldCupTow>();
    if (has("World")) return host.addComponent<PauseManagerWorld>();
    return host.addComponent<PauseManager>();
}

void pausePage(Scene& scene, PauseManager& pause) {
    GameObject& page = group(scene, "PausePage", {0.0f, 0.0f, kPausePageZ});
    pause.pausePlane = &page;
    shade(scene, "PauseShade", kPausePageZ, page);
    const auto leaves = pause.theme().leaveButtons;
    const float height = 6.0f + 1.8f * static_cast<float>(leaves.size() + 2);
    const float top = -0.6f + height / 2.0f;
    quad(scene, "PausePage-Face", "panel", {0.0f, -0.6f, 0.1f}, {10.0f, height}, &page);
    label(scene, "PauseTitle", "Paused", {0.0f, top - 1.4f, 0.0f}, 1.1f, &page);
    const glm::vec2 size{6.0f, 1.4f};
    float y = top - 3.6f;
    button(scene, "ResumeBtn", "Resume", "button-green", {0.0f, y, 0.0f}, size, &page);
    y -= 1.8f;
    button(scene, "RestartBtn", "Restart", "button-blue", {0.0f, y, 0.0f}, size, &page);
    for (const LeaveButton& leave : leaves) {
        y -= 1.8f;
        button(scene, leave.name, leave.toConfig ? "Match set-up" : "Menu",
               leave.toConfig ? "button-orange" : "button-red", {0.0f, y, 0.0f}, size, &page);
    }
}

void formationPanel(Scene& scene, PauseManager& pause) {
    GameObject& panel = group(scene, "FormationPanel", {0.0f, 0.0f, kFormationPanelZ});
    pause.formationPlane = &panel;
    auto& f = panel.addComponent<IngameFormation>();
    shade(scene, "FormationShade", kFormationPanelZ, panel);
    quad(scene, "FormationPanel-Face", "panel", {0.0f, -0.6f, 0.1f}, {20.0f, 10.0f}, &panel);
    label(scene, "FormationTitle", "Formation", {0.0f, 3.2f, 0.0f}, 1.0f, &panel);
    f.requestByLabel = &scene.create("FormationRequestBy", "Untagged", &panel);
    f.requestByLabel->transform().setLocalPosition({0.0f, 2.0f, 0.0f});
    f.requestByLabel->addComponent<TextLabel>("").characterSize = 0.7f;
    const char* names[] = {"BtnFormation-01", "BtnFormation-02", "BtnFormation-03", "BtnFormation-04",
                           "BtnFormation-05"};
    for (int k = 0; k < FormationManager::formations; ++k)
        f.availableFormationButtons.push_back(
            &button(scene, names[k], FormationManager::getFormationString(k), "button-grey",
                    {-7.2f + 3.6f * static_cast<float>(k), -0.4f, 0.0f}, {3.2f, 2.2f}, &panel));
    // The tick lies over the chosen button: a see-through green cover.
    f.tickGo =
        &quad(scene, "FormationTick", "white", {0.0f, -0.4f, -1.0f}, {3.4f, 2.4f}, &panel, {0.3f, 0.9f, 0.3f, 0.35f});
    f.tickGo->getComponent<MeshRenderer>()->setEnabled(false);
    button(scene, "BtnDone", "Done", "button-green", {0.0f, -3.6f, 0.0f}, kButton, &panel);
}

// Captions of the formation buttons the match screen already has, and the pause button beside them.
void matchScreenButtons(Scene& scene) {
    const glm::vec2 round{1.2f, 1.2f};
    for (const char* name : {"P1-newFormationButton", "P2-newFormationButton"})
        if (GameObject* b = scene.findIncludingInactive(name)) caption(scene, *b, "F", round);
    button(scene, "PauseBtn", "II", "button-round", {17.2f, -10.3f, kHudZ}, round, nullptr);
}

}  // namespace

void buildMatchPanels(Scene& scene, GlobalGameManager& m, const MatchTheme& theme) {
    computerSide(scene);
    endPanel(scene, m);
    GameObject& host = scene.create("PauseController");
    PauseManager& pause = pauseController(host, theme);
    pausePage(scene, pause);
    formationPanel(scene, pause);
    matchScreenButtons(scene);
}

}  // namespace discup
