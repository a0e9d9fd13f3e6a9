#include "scenes/MatchPanels.h"

#include <algorithm>
#include <string>

#include "computer/OpponentAI.h"
#include "computer/OpponentUnitController.h"
#include "match/GameSummaryManager.h"
#include "match/GlobalGameManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderers.h"
#include "scenes/Clips.h"
#include "scenes/MatchScene.h"
#include "scenes/ScreenKit.h"
#include "state/StoredKeys.h"
#include "state/Themes.h"
#include "teams/FormationManager.h"
#include "teams/TeamsManager.h"
#include "ui/IngameFormation.h"
#include "ui/PauseManager.h"

namespace discup {
namespace {

// Depths: nearer the camera (at z = -10.5) is a smaller z. The HUD stands at -2; a shade at -1.5,
// behind the HUD, keeps taps off the discs while a panel is up; the end panel, the pause button,
// the pause page and the formation panel stack in front of the HUD in that order.
constexpr float kShadeBehind = 0.5f;  // a panel's shade stands this far behind its card
constexpr float kEndPanelZ = -4.0f;
constexpr float kPausePageZ = -5.0f;
constexpr float kFormationPanelZ = -6.0f;
// The pause button stays usable on every page: in front of the end panel and its shade, behind
// the pause page's shade (the page it opens covers it).
constexpr float kPauseBtnZ = kEndPanelZ - 0.3f;
// Every button of the panels is at least a finger's height (screen::kMinMatchButtonHeight).
constexpr float kFinger = screen::kMinMatchButtonHeight;
constexpr glm::vec2 kButton{5.4f, kFinger};
// Where set-up puts the continue button of a tournament match (world position).
constexpr glm::vec3 kContinueSpot{10.262f, -8.9f, -4.0f};

// The summary's columns: side 1's figures at -x, side 2's at +x, the row titles between.
constexpr float kSummaryColumn = 6.5f;
constexpr float kSummaryFlagY = 2.2f;
constexpr float kSummaryFirstRowY = -1.6f;
constexpr float kSummaryRowStep = 1.5f;

const glm::vec4 kWhite{1.0f};
const glm::vec4 kGold{1.0f, 0.84f, 0.3f, 1.0f};
const glm::vec4 kCaptionGrey{0.76f, 0.82f, 0.94f, 1.0f};
const glm::vec4 kShade{0.02f, 0.03f, 0.08f, 0.6f};
// The match camera sees 21.2 units in height on a 16:9 screen, more on a squarer one, and wider on
// a phone; the shade is larger than any of them (an off-screen part costs nothing to draw).
constexpr glm::vec2 kShadeSize{120.0f, 80.0f};

// An unscaled object that groups others, so that they show and hide together.
GameObject& group(Scene& scene, const char* name, glm::vec3 at, GameObject* parent = nullptr) {
    GameObject& g = scene.create(name, "Untagged", parent);
    g.transform().setLocalPosition(at);
    return g;
}

GameObject& quad(Scene& scene, const std::string& name, const std::string& texture, glm::vec3 at, glm::vec2 size,
                 GameObject* parent, glm::vec4 tint = kWhite) {
    return screen::quad(scene, name, texture, at, size, tint, parent);
}

TextLabel& label(Scene& scene, const std::string& name, const screen::Text& text, glm::vec3 at, float size,
                 GameObject* parent, glm::vec4 color = kWhite) {
    return screen::label(scene, name, text, at, size, color, parent);
}

// A caption in front of a button face of `size`; it undoes the face's scale to keep its letters' shape.
void caption(Scene& scene, GameObject& face, const screen::Text& text, glm::vec2 size) {
    GameObject& c = scene.create(face.name() + "-caption", "Untagged", &face);
    c.transform().setLocalPosition({0.0f, 0.0f, -0.05f});
    c.transform().setLocalScale({1.0f / size.x, 1.0f / size.y, 1.0f});
    auto& l = c.addComponent<TextLabel>(text.text);
    l.characterSize = std::min(0.6f, size.y * 0.42f);
    l.maxWidth = screen::captionRoom(size);
    screen::translate(l, text);
}

// A tappable button: a face with a box collider under `name` and a caption in front of it. A size
// shorter than a finger grows to it.
GameObject& button(Scene& scene, const char* name, const screen::Text& text, const char* face, glm::vec3 at,
                   glm::vec2 size, GameObject* parent) {
    size = screen::fingerSized(size, kFinger);
    GameObject& b = quad(scene, name, face, at, size, parent);
    b.addComponent<BoxCollider>(glm::vec3(1.0f, 1.0f, 0.2f)).isTrigger = true;
    caption(scene, b, text, size);
    return b;
}

// A see-through cover over the whole screen just behind its panel: it dims and holds every tap
// away from what lies under the panel, the HUD and any panel below included (the pause page
// opened over the end panel is a page of its own, not mixed into it).
void shade(Scene& scene, const char* name, GameObject& parent) {
    GameObject& s = quad(scene, name, "white", {0.0f, -0.6f, kShadeBehind}, kShadeSize, &parent, kShade);
    s.addComponent<BoxCollider>(glm::vec3(1.0f, 1.0f, 0.2f)).isTrigger = true;
    s.getComponent<MeshRenderer>()->sortOrder = -1;
}

std::vector<std::string> flagNames() {
    std::vector<std::string> flags;
    for (int i = 0; i < TeamsManager::teams; ++i) flags.push_back("flag-" + std::to_string(i));
    return flags;
}

// The computer's discs: a selection ring each and their controller; the line-up's flag pictures.
void computerSide(Scene& scene, Match& match) {
    constexpr float ring = PitchPhysics::discRadius * 1.35f;
    for (GameObject* disc : scene.findAllWithTag(tags::Opponent)) {
        const glm::vec3 at = disc->transform().position();
        GameObject& r = quad(scene, disc->name() + "-Ring", "ring-select", glm::vec3(0.0f), {ring, ring}, disc);
        r.getComponent<MeshRenderer>()->mesh = "ring";
        r.transform().setRotation(glm::quat(1, 0, 0, 0));
        r.transform().setPosition({at.x, at.y, -0.02f});
        r.getComponent<MeshRenderer>()->setEnabled(false);
        auto& unit = disc->addComponent<OpponentUnitController>();
        unit.match = &match;
        unit.selectionCircle = &r;
        unit.unitsBallHit = clip("hit-ball");
    }
    if (GameObject* ai = scene.findWithTag(tags::OpponentAI))
        if (auto* opponent = ai->getComponent<OpponentAI>()) opponent->availableFlags = flagNames();
}

// Shows the text of another label: the summary's names follow the names over the pitch.
class MirrorText : public Component {
public:
    const TextLabel* source = nullptr;
    void update() override {
        auto* own = gameObject().getComponent<TextLabel>();
        if (own && source) own->text = source->text;
    }
};

// The summary of the match just played: flags and names, then four statistics a side in rows.
void summary(Scene& scene, GameObject& panel, const GlobalGameManager& m) {
    GameObject& root = group(scene, "GameSummary", {0.0f, 0.0f, 0.0f}, &panel);
    auto& s = root.addComponent<GameSummaryManager>();
    s.match = &m.match;
    s.availableFlags = flagNames();
    const glm::vec2 flag{4.2f, 2.8f};
    for (float side : {-1.0f, 1.0f}) {
        const char* p = side < 0 ? "SummaryP1" : "SummaryP2";
        const glm::vec3 at{side * kSummaryColumn, kSummaryFlagY, 0.0f};
        quad(scene, std::string(p) + "Flag-Frame", "white", at + glm::vec3(0.0f, -0.08f, 0.02f), flag + glm::vec2(0.3f),
             &root, {0.0f, 0.0f, 0.0f, 0.55f});
        GameObject& face = quad(scene, std::string(p) + "Flag", side < 0 ? "flag-0" : "flag-1", at, flag, &root);
        (side < 0 ? s.uiP1Flag : s.uiP2Flag) = &face;
        TextLabel& name = label(scene, std::string(p) + "Name", "", {at.x, kSummaryFlagY - 2.15f, 0.0f}, 0.8f, &root);
        name.gameObject().addComponent<MirrorText>().source = side < 0 ? m.playerOneName : m.playerTwoName;
    }
    label(scene, "SummaryVersus", screen::Tr{"summary.vs"}, {0.0f, kSummaryFlagY, 0.0f}, 1.2f, &root, kGold);
    struct Row {
        const char* title;  // also the key of the language table, after "summary."
        TextLabel* GameSummaryManager::*p1;
        TextLabel* GameSummaryManager::*p2;
    };
    const Row rows[] = {
        {"Goals", &GameSummaryManager::uiP1Goals, &GameSummaryManager::uiP2Goals},
        {"Shots", &GameSummaryManager::uiP1Shoots, &GameSummaryManager::uiP2Shoots},
        {"Passes", &GameSummaryManager::uiP1Pass, &GameSummaryManager::uiP2Pass},
        {"Shots to goal", &GameSummaryManager::uiP1ShootsToGate, &GameSummaryManager::uiP2ShootsToGate},
    };
    float y = kSummaryFirstRowY;
    bool odd = false;
    for (const Row& row : rows) {
        const std::string name = std::string("Summary-") + row.title;
        quad(scene, name + "-Stripe", "white", {0.0f, y, 0.05f}, {2.0f * kSummaryColumn + 4.6f, 1.25f}, &root,
             {1.0f, 1.0f, 1.0f, odd ? 0.05f : 0.1f});
        label(scene, name, screen::Tr{std::string("summary.") + row.title}, {0.0f, y, 0.0f}, 0.7f, &root, kCaptionGrey);
        s.*row.p1 = &label(scene, name + "-P1", "0", {-kSummaryColumn, y, 0.0f}, 0.9f, &root);
        s.*row.p2 = &label(scene, name + "-P2", "0", {kSummaryColumn, y, 0.0f}, 0.9f, &root);
        y -= kSummaryRowStep;
        odd = !odd;
    }
}

// The end-of-match panel. Set-up hides it and its continue buttons; the end of the match shows it.
// The buttons sit in the bottom corners of the card, where set-up puts a tournament's continue button.
void endPanel(Scene& scene, GlobalGameManager& m) {
    GameObject& panel = group(scene, "GameStatusPlane", {0.0f, 0.0f, kEndPanelZ});
    m.gameStatusPlane = &panel;
    shade(scene, "GameStatusShade", panel);
    quad(scene, "GameStatusPlane-Face", "panel-end", {0.0f, -1.3f, 0.1f}, {27.6f, 18.6f}, &panel);
    m.statusTextureObject = &quad(scene, "StatusTexture", "result-4", {0.0f, 6.3f, -0.02f}, {10.4f, 5.2f}, &panel);
    // The words on the picture's plate (its middle 0.24 below the picture's, 8.1 wide), with a
    // shadow: at this size the longest line of every language fits inside the plate.
    constexpr glm::vec3 kPlate{0.0f, 6.3f - 0.24f, -0.06f};
    constexpr float kWordsSize = 0.85f;
    TextLabel& shadow = label(scene, "StatusText-Shadow", "", kPlate + glm::vec3(0.07f, -0.09f, 0.01f), kWordsSize,
                              &panel, {0.0f, 0.0f, 0.0f, 0.45f});
    m.statusText = &label(scene, "StatusText", "", kPlate, kWordsSize, &panel);
    shadow.gameObject().addComponent<MirrorText>().source = m.statusText;
    summary(scene, panel, m);

    m.BntExtraTime = &button(scene, "BtnExtraTime", screen::Tr{"end.extraTime"}, "button-green",
                             {-kContinueSpot.x, kContinueSpot.y, 0.0f}, kButton, &panel);
    m.BntExtraTime->setActive(false);
    m.bntRestart = &button(scene, "RestartBtnSummary", screen::Tr{"end.restart"}, "button-blue",
                           {kContinueSpot.x, kContinueSpot.y, 0.0f}, kButton, &panel);
    const glm::vec3 at{0.0f, kContinueSpot.y, 0.0f};
    // Created in this order, as the state dump has always listed them.
    for (const Theme* t : {&kWorldTheme, &kMexicoTheme, &kEgyptTheme, &kWorldCupTowTheme})
        m.continueTournamentBtn(*t) = &button(scene, t->tournament.continueButton, screen::Tr{"end.continue"},
                                              "button-orange", at, kButton, &panel);
}

template <class Pause>
PauseManager& addPause(GameObject& host) {
    return host.addComponent<Pause>();
}
// The themes' pause classes, in the order of kThemes.
using AddPause = PauseManager& (*)(GameObject&);
constexpr AddPause kPauseClasses[] = {addPause<PauseManagerEgypt>, addPause<PauseManagerMexico>,
                                      addPause<PauseManagerWorldCupTow>, addPause<PauseManagerWorld>};
static_assert(std::size(kPauseClasses) == kThemes.size());

// The pause controller of the theme's class (the penalty scenes use their match theme's).
PauseManager& pauseController(GameObject& host, const MatchTheme& theme) {
    if (theme.theme >= kThemes.size()) return host.addComponent<PauseManager>();
    return kPauseClasses[theme.theme](host);
}

// An online match has no restart button: it is the other player's match too.
void pausePage(Scene& scene, PauseManager& pause, bool restart) {
    GameObject& page = group(scene, "PausePage", {0.0f, 0.0f, kPausePageZ});
    pause.pausePlane = &page;
    shade(scene, "PauseShade", page);
    const auto leaves = pause.theme().leaveButtons;
    const glm::vec2 size{7.0f, kFinger};
    const float step = size.y + 0.4f;
    // From the card's top to the first button's centre, and from the last one's centre to the bottom.
    const float head = 3.15f + size.y / 2, foot = 0.9f + size.y / 2;
    const float height = head + step * static_cast<float>(leaves.size() + (restart ? 1 : 0)) + foot;
    const float top = -0.6f + height / 2.0f;
    // The card's header band is its top 2.4 (the picture's rim is 0.25 inside the quad). With the
    // two leave buttons the card is 10 x 14.05, the picture's 400 x 562 pixels.
    quad(scene, "PausePage-Face", "panel-pause", {0.0f, -0.6f, 0.1f}, {10.0f, height}, &page);
    label(scene, "PauseTitle", screen::Tr{"pause.title"}, {0.0f, top - 1.45f, 0.0f}, 1.1f, &page);
    float y = top - head;
    button(scene, "ResumeBtn", screen::Tr{"pause.resume"}, "button-green", {0.0f, y, 0.0f}, size, &page);
    if (restart) {
        y -= step;
        button(scene, "RestartBtn", screen::Tr{"pause.restart"}, "button-blue", {0.0f, y, 0.0f}, size, &page);
    }
    for (const LeaveButton& leave : leaves) {
        y -= step;
        button(scene, leave.name, screen::Tr{leave.toConfig ? "pause.setup" : "pause.menu"},
               leave.toConfig ? "button-orange" : "button-red", {0.0f, y, 0.0f}, size, &page);
    }
}

// A small picture of side 1's half with formation k's five discs on it, the goal at the left.
void formationPreview(Scene& scene, int k, glm::vec3 at, GameObject& panel) {
    screen::formationPicture(scene, "FormationPreview-" + std::to_string(k + 1), k, at, 0.09f, &panel);
}

void formationPanel(Scene& scene, PauseManager& pause, Match& match) {
    GameObject& panel = group(scene, "FormationPanel", {0.0f, 0.0f, kFormationPanelZ});
    pause.formationPlane = &panel;
    auto& f = panel.addComponent<IngameFormation>();
    f.match = &match;
    shade(scene, "FormationShade", panel);
    // 20 x 12.4 around y -1.3 (the picture's 800 x 496 pixels): the header band runs from 4.65 down
    // to 2.05.
    quad(scene, "FormationPanel-Face", "panel-formation", {0.0f, -1.3f, 0.1f}, {20.0f, 12.4f}, &panel);
    label(scene, "FormationTitle", screen::Tr{"formation.title"}, {0.0f, 3.35f, 0.0f}, 1.0f, &panel);
    f.requestByLabel = &scene.create("FormationRequestBy", "Untagged", &panel);
    f.requestByLabel->transform().setLocalPosition({0.0f, 1.55f, 0.0f});
    auto& by = f.requestByLabel->addComponent<TextLabel>("");
    by.characterSize = 0.7f;
    by.color = kCaptionGrey;
    const char* names[] = {"BtnFormation-01", "BtnFormation-02", "BtnFormation-03", "BtnFormation-04",
                           "BtnFormation-05"};
    constexpr float buttonsY = -2.1f;
    for (int k = 0; k < FormationManager::formations; ++k) {
        const float x = -7.4f + 3.7f * static_cast<float>(k);
        formationPreview(scene, k, {x, 0.1f, 0.02f}, panel);
        f.availableFormationButtons.push_back(&button(scene, names[k], FormationManager::getFormationString(k),
                                                      "button-grey", {x, buttonsY, 0.0f}, {3.3f, kFinger}, &panel));
    }
    // The tick lies over the chosen button: a bright frame with a tick badge, clear in the middle.
    f.tickGo = &quad(scene, "FormationTick", "formation-tick", {0.0f, buttonsY, -1.0f}, {3.8f, kFinger + 0.4f}, &panel);
    f.tickGo->getComponent<MeshRenderer>()->setEnabled(false);
    button(scene, "BtnDone", screen::Tr{"formation.done"}, "button-green", {0.0f, -4.9f, 0.0f}, kButton, &panel);
}

// Captions of the formation buttons the match screen already has, and the pause button beside them.
void matchScreenButtons(Scene& scene) {
    // As tall as the formation buttons at the top (see the match scene): 110 px at 1080.
    const glm::vec2 round{kFinger, kFinger};
    for (const char* name : {"P1-newFormationButton", "P2-newFormationButton"})
        if (GameObject* b = scene.findIncludingInactive(name)) caption(scene, *b, "F", round);
    button(scene, "PauseBtn", "II", "button-round", {17.2f, -11.2f + round.y / 2 + 0.15f, kPauseBtnZ}, round, nullptr);
}

}  // namespace

void buildMatchPanels(Scene& scene, GlobalGameManager& m, const MatchTheme& theme) {
    computerSide(scene, m.match);
    endPanel(scene, m);
    GameObject& host = scene.create("PauseController");
    PauseManager& pause = pauseController(host, theme);
    pause.match = &m.match;
    pausePage(scene, pause, !m.match.setup.online);
    formationPanel(scene, pause, m.match);
    matchScreenButtons(scene);
}

}  // namespace discup
