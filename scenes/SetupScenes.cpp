#include "scenes/SetupScenes.h"

#include <string>

#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "scenes/ScreenKit.h"
#include "scenes/ThemeLook.h"
#include "screens/ConfigController.h"
#include "screens/MenuThemes.h"
#include "screens/TeamsGalleryController.h"
#include "teams/FormationManager.h"
#include "teams/TeamsManager.h"

namespace discup {
namespace {

using namespace screen;

constexpr int kPitches = 4;
const char* const kLengths[] = {"3 min", "5 min", "8 min"};  // "GameTime" 0, 1, 2: 180, 300, 480 s
const char* const kRatingNames[] = {"Power", "Time", "Aim"};
constexpr std::uint32_t kRatingColors[] = {0xE8553E, 0x4EA8F0, 0x6CD46C};

std::string str(std::string_view s) { return std::string(s); }

void header(Scene& scene, const MenuTheme& t, const ThemeLook& look, const std::string& title) {
    camera(scene, color(look.clear));
    background(scene, str(look.background));
    quad(scene, "TopBar", "panel", {0.0f, 4.35f, kPanelZ}, {2 * kHalfWidth + 0.4f, 1.3f}, color(0x0B1422, 0.85f));
    label(scene, "Title", title, {0.0f, 4.35f, kPanelZ - 0.1f}, 0.7f, color(look.accent));
    label(scene, "ThemeTitle", str(t.title), {6.3f, 4.35f, kPanelZ - 0.1f}, 0.38f, color(0xB8C4D6));
}

// "<" and ">" around a value; returns the value label.
TextLabel& selector(Scene& scene, GameObject* parent, const std::string& left, const std::string& right,
                    const std::string& valueName, glm::vec2 at, float halfSpan) {
    button(scene, left, "<", {at.x - halfSpan, at.y}, {0.8f, 0.8f}, "button-round", 0.5f, parent);
    button(scene, right, ">", {at.x + halfSpan, at.y}, {0.8f, 0.8f}, "button-round", 0.5f, parent);
    return label(scene, valueName, "", {at.x, at.y, kButtonZ}, 0.45f, glm::vec4(1.0f), parent);
}

GameObject& lockMarker(Scene& scene, const std::string& name, glm::vec2 at, GameObject* parent) {
    GameObject& lock = group(scene, name, parent);
    lock.transform().setLocalPosition({at.x, at.y, -0.3f});
    quad(scene, name + "-badge", "button-grey", {0.0f, 0.0f, 0.0f}, {1.6f, 0.5f}, color(0xFFFFFF, 0.9f), &lock);
    label(scene, name + "-text", "LOCKED", {0.0f, 0.0f, -0.05f}, 0.3f, color(0xE8553E), &lock);
    lock.setActive(false);
    return lock;
}

// One side's column: flag with its team arrows and bars, then the formation selector.
struct Side {
    GameObject* teamSel;
    GameObject* formationSel;
    GameObject* flag;
    GameObject* teamLock;
    GameObject* formationLock;
    GameObject* bars[3];
    TextLabel* formationLabel;
};

Side side(Scene& scene, const std::string& p, float x, const std::string& heading, const ThemeLook& look) {
    Side s{};
    quad(scene, p + "-Panel", "panel", {x, -0.2f, kPanelZ}, {6.4f, 6.6f}, color(0x0B1422, 0.6f));
    label(scene, p + "-Heading", heading, {x, 2.75f, kPanelZ - 0.1f}, 0.5f, color(look.accent));
    s.teamSel = &group(scene, p + "TeamSel");
    s.flag = &flagDisc(scene, p + "Team", "flag-0", {x, 1.45f, kButtonZ}, 1.7f, s.teamSel);
    button(scene, p + "-TBL", "<", {x - 2.2f, 1.45f}, {0.8f, 0.8f}, "button-round", 0.5f, s.teamSel);
    button(scene, p + "-TBR", ">", {x + 2.2f, 1.45f}, {0.8f, 0.8f}, "button-round", 0.5f, s.teamSel);
    s.teamLock = &lockMarker(scene, p + "TeamLock", {x, 1.45f}, s.teamSel);
    for (int i = 0; i < 3; ++i) {
        const float y = 0.05f - 0.5f * static_cast<float>(i);
        label(scene, p + "-" + kRatingNames[i], kRatingNames[i], {x - 2.2f, y, kButtonZ}, 0.3f, color(0xDDE4EE),
              s.teamSel);
        s.bars[i] = &bar(scene, p + kRatingNames[i] + "Bar", {x - 1.4f, y, kButtonZ}, {3.6f, 0.26f},
                         color(kRatingColors[i]), s.teamSel);
    }
    s.formationSel = &group(scene, p + "FormationSel");
    label(scene, p + "-FormationCaption", "Formation", {x, -1.55f, kButtonZ}, 0.32f, color(0xB8C4D6), s.formationSel);
    s.formationLabel = &selector(scene, s.formationSel, p + "-FBL", p + "-FBR", p + "FormationLabel",
                                 {x, -2.3f}, 2.2f);
    s.formationLock = &lockMarker(scene, p + "FormationLock", {x, -2.3f}, s.formationSel);
    return s;
}

}  // namespace

void buildConfigScene(Scene& scene, std::size_t index) {
    const MenuTheme& t = kMenuThemes[index];
    const ThemeLook& look = kThemeLooks[index];
    header(scene, t, look, "Match Set-up");
    const bool twoPlayers = Prefs::getInt("GameMode") == 1;

    GameObject& backMenu = button(scene, str(t.backToThemeButton), "< Menu", {-7.6f, 4.35f}, {2.2f, 0.85f},
                                  "button-grey", 0.36f);
    GameObject& backTeams = button(scene, str(t.backToTeamsButton), "< Teams", {-7.6f, 4.35f}, {2.2f, 0.85f},
                                   "button-grey", 0.36f);
    const Side p1 = side(scene, "p1", -5.3f, "You", look);
    const Side p2 = side(scene, "p2", 5.3f, twoPlayers ? "Player 2" : "Computer", look);

    // The middle column: match length and pitch.
    GameObject& timeSel = group(scene, "timeSel");
    label(scene, "TimeCaption", "Match Length", {0.0f, 2.75f, kButtonZ}, 0.32f, color(0xB8C4D6), &timeSel);
    TextLabel& timeLabel = selector(scene, &timeSel, "durationBtnLeft", "durationBtnRight", "gameTimeLabel",
                                    {0.0f, 2.05f}, 1.45f);
    label(scene, "FieldCaption", "Pitch", {0.0f, 0.9f, kButtonZ}, 0.32f, color(0xB8C4D6));
    button(scene, "Field-TBL", "<", {-1.45f, -0.1f}, {0.8f, 0.8f}, "button-round", 0.5f);
    button(scene, "Field-TBR", ">", {1.45f, -0.1f}, {0.8f, 0.8f}, "button-round", 0.5f);
    GameObject& fieldIcon = quad(scene, "fieldIcon", "pitch-0", {0.0f, -0.1f, kButtonZ}, {1.9f, 1.25f});
    fieldIcon.getComponent<MeshRenderer>()->material.unlit = false;

    GameObject& start = button(scene, "Btn-Start", "Start", {0.0f, -4.05f}, {4.2f, 1.1f}, "button-green", 0.55f);

    GameObject& o = scene.create("ConfigController");
    o.addComponent<AudioSource>();
    auto& c = o.addComponent<ConfigController>();
    c.startButton = &start;
    c.BackButtonMenu = &backMenu;
    c.BackButtonPlayer = &backTeams;
    c.p1FormationSel = p1.formationSel;
    c.p2FormationSel = p2.formationSel;
    c.p2TeamSel = p2.teamSel;
    c.timeSel = &timeSel;
    c.tapSfx = AudioClip{"tap", 0.1f};
    for (int i = 0; i < TeamsManager::teams; ++i) c.availableTeams.push_back("flag-" + std::to_string(i));
    for (int i = 0; i < FormationManager::formations; ++i)
        c.availableFormations.push_back(FormationManager::getFormationString(i));
    for (const char* l : kLengths) c.availableTimes.emplace_back(l);
    for (int i = 0; i < kPitches; ++i)
        c.availableFields.push_back(Material{glm::vec4(1.0f), "pitch-" + std::to_string(i), false});
    c.fieldIcon = &fieldIcon;
    c.p1Team = p1.flag;
    c.p2Team = p2.flag;
    c.p1TeamLock = p1.teamLock;
    c.p2TeamLock = p2.teamLock;
    c.p1FormationLock = p1.formationLock;
    c.p2FormationLock = p2.formationLock;
    c.p1PowerBar = p1.bars[0];
    c.p1TimeBar = p1.bars[1];
    c.p1AimBar = p1.bars[2];
    c.p2PowerBar = p2.bars[0];
    c.p2TimeBar = p2.bars[1];
    c.p2AimBar = p2.bars[2];
    c.p1FormationLabel = p1.formationLabel;
    c.p2FormationLabel = p2.formationLabel;
    c.gameTimeLabel = &timeLabel;
}

void buildTeamsScene(Scene& scene, std::size_t index) {
    const MenuTheme& t = kMenuThemes[index];
    const ThemeLook& look = kThemeLooks[index];
    header(scene, t, look, "Teams");
    button(scene, "TeamsBack", "< Menu", {-7.6f, 4.35f}, {2.2f, 0.85f}, "button-grey", 0.36f);

    GameObject& o = scene.create("TeamsGalleryController");
    o.addComponent<AudioSource>();
    auto& g = o.addComponent<TeamsGalleryController>(t);
    const float xs[] = {-5.7f, -1.9f, 1.9f, 5.7f};
    const float ys[] = {1.75f, -1.75f};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            const std::string n = "Card-" + std::to_string(row * 4 + col);
            TeamsGalleryController::Card card;
            card.root = &group(scene, n);
            card.root->transform().setLocalPosition({xs[col], ys[row], 0.0f});
            quad(scene, n + "-Panel", "panel", {0.0f, 0.0f, kPanelZ}, {3.5f, 3.2f}, color(0x0B1422, 0.65f), card.root);
            card.flag = &flagDisc(scene, n + "-Flag", "flag-0", {0.0f, 0.75f, kButtonZ}, 1.25f, card.root);
            card.name = &label(scene, n + "-Name", "", {0.0f, -0.15f, kButtonZ}, 0.34f, glm::vec4(1.0f), card.root);
            for (int b = 0; b < 3; ++b) {
                const float y = -0.6f - 0.33f * static_cast<float>(b);
                label(scene, n + "-" + kRatingNames[b], kRatingNames[b], {-1.15f, y, kButtonZ}, 0.22f,
                      color(0xDDE4EE), card.root);
                card.bars[static_cast<std::size_t>(b)] = &bar(scene, n + "-" + kRatingNames[b] + "Bar",
                                                              {-0.65f, y, kButtonZ}, {2.15f, 0.18f},
                                                              color(kRatingColors[b]), card.root);
            }
            g.cards.push_back(card);
        }
    button(scene, "TeamsPrev", "< Prev", {-3.0f, -4.2f}, {2.4f, 0.9f}, str(look.face), 0.38f);
    button(scene, "TeamsNext", "Next >", {3.0f, -4.2f}, {2.4f, 0.9f}, str(look.face), 0.38f);
    g.pageLabel = &label(scene, "PageLabel", "", {0.0f, -4.2f, kButtonZ}, 0.4f);
    for (int i = 0; i < TeamsManager::teams; ++i) g.availableFlags.push_back("flag-" + std::to_string(i));
    g.tapSfx = AudioClip{"tap", 0.1f};
}

}  // namespace discup
