/*
 * Lays out the match configuration screen and the teams gallery for a given theme. Both follow the
 * same path: a shared header, then the controls, then a controller object that is handed pointers
 * to the parts it has to change and the lists it picks from. Controls that show and hide together
 * sit under one group, so the controller needs only that group. Stored preferences are read while
 * the configuration screen is built, so the game mode has to be saved before the scene loads.
 */
#include "scenes/SetupScenes.h"

#include <string>

#include "localization/GameMultiLang.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "scenes/ScreenKit.h"
#include "screens/ConfigController.h"
#include "screens/MenuThemes.h"
#include "screens/TeamsGalleryController.h"
#include "state/StoredKeys.h"
#include "state/Themes.h"
#include "teams/FormationManager.h"
#include "teams/TeamsManager.h"

namespace discup {
namespace {

using namespace screen;

// The pitch textures are named "pitch-0" to "pitch-3"; raising this number needs a texture for
// each new index.
constexpr int kPitches = 4;
// Keys of the language table.
const char* const kLengths[] = {"config.length3", "config.length5", "config.length8"};         // "GameTime" 0, 1, 2
const char* const kLevels[] = {"config.levelEasy", "config.levelNormal", "config.levelHard"};  // "CpuLevel" 0, 1, 2
// The order power, time, aim is shared by the keys, the colours and every bars array, and the
// controller's bar fields are assigned by that index. Change them all together.
const char* const kRatingNames[] = {"Power", "Time", "Aim"};                                   // also object names
const char* const kRatingKeys[] = {"rating.power", "rating.time", "rating.aim"};
constexpr std::uint32_t kRatingColors[] = {0xE8553E, 0x4EA8F0, 0x6CD46C};

std::string str(std::string_view s) { return std::string(s); }

void header(Scene& scene, const MenuTheme& t, const ThemeLook& look, const Text& title) {
    camera(scene, color(look.clear));
    // Darkens red, green and blue only; alpha stays 1 so that the picture remains opaque.
    background(scene, str(look.background), glm::vec4(glm::vec3(kBackdropDim), 1.0f));
    topBar(scene);
    label(scene, "Title", title, {0.0f, 4.4f, kPanelZ - 0.1f}, 0.68f, color(look.accent));
    // Which competition this screen belongs to, with its emblem, at the right of the bar.
    TextLabel& theme =
        label(scene, "ThemeTitle", themeTitle(t.suffix), {8.4f, 4.4f, kPanelZ - 0.1f}, 0.34f, color(0xB8C4D6));
    theme.align = TextAlign::Right;
}

// A caption over a control: small, light and upper case so that it reads as a label.
TextLabel& caption(Scene& scene, const std::string& name, const Text& text, glm::vec3 at,
                   GameObject* parent = nullptr) {
    return label(scene, name, text, at, 0.28f, color(0x9AA8BC), parent);
}

// "<" and ">" around a value; returns the value label.
TextLabel& selector(Scene& scene, GameObject* parent, const std::string& left, const std::string& right,
                    const std::string& valueName, glm::vec2 at, float halfSpan) {
    // button() grows these squares from 0.8 to 1.04, so a half span of 1.4 leaves 2 · (1.4 - 0.52)
    // = 1.76 units for the value between them.
    button(scene, left, "<", {at.x - halfSpan, at.y}, {0.8f, 0.8f}, "button-round", 0.5f, parent);
    button(scene, right, ">", {at.x + halfSpan, at.y}, {0.8f, 0.8f}, "button-round", 0.5f, parent);
    // Starts blank; the caller passes the returned label to the controller.
    return label(scene, valueName, "", {at.x, at.y, kButtonZ}, 0.45f, glm::vec4(1.0f), parent);
}

// A hidden badge with a word on it; the controller shows it.
GameObject& marker(Scene& scene, const std::string& name, const Text& word, const char* face, std::uint32_t ink,
                   glm::vec2 at, GameObject* parent) {
    GameObject& mark = group(scene, name, parent);
    // The position is relative to the parent. At z = -0.3 the badge lies in front of the faces at
    // 0 and of a flag's rim at -0.04.
    mark.transform().setLocalPosition({at.x, at.y, -0.3f});
    quad(scene, name + "-badge", face, {0.0f, 0.0f, 0.0f}, {1.6f, 0.5f}, color(0xFFFFFF, 0.9f), &mark);
    label(scene, name + "-text", word, {0.0f, 0.0f, -0.05f}, 0.3f, color(ink), &mark);
    // Switching off the group hides badge and word together, so one setActive(true) brings both
    // back.
    mark.setActive(false);
    return mark;
}

GameObject& lockMarker(Scene& scene, const std::string& name, glm::vec2 at, GameObject* parent) {
    return marker(scene, name, Tr{"config.locked"}, "button-grey", 0xE8553E, at, parent);
}

// Bought in the shop.
GameObject& ownedMarker(Scene& scene, const std::string& name, glm::vec2 at, GameObject* parent) {
    return marker(scene, name, Tr{"config.owned"}, "button-green", 0xFFFFFF, at, parent);
}

// One side's column: flag with its team arrows and bars, then the formation selector.
struct Side {
    GameObject* teamSel;
    GameObject* formationSel;
    GameObject* flag;
    GameObject* teamLock;
    GameObject* formationLock;
    GameObject* teamOwned;
    GameObject* formationOwned;
    // Indexed like kRatingNames: power, time, aim. Each entry is the pivot returned by bar(), to
    // be scaled along x.
    GameObject* bars[3];
    TextLabel* formationLabel;
};

// `p` prefixes every object name, which keeps the two columns apart, and x is the column's centre.
// The groups stay at the origin, so positions inside them are still screen positions.
Side side(Scene& scene, const std::string& p, float x, const Text& heading, const ThemeLook& look) {
    Side s{};
    // The panel and heading belong to no group, so they remain when the team or formation controls
    // are hidden.
    panel(scene, p + "-Panel", {x, -0.15f, kPanelZ}, {6.2f, 6.5f});
    label(scene, p + "-Heading", heading, {x, 2.7f, kPanelZ - 0.1f}, 0.48f, color(look.accent));
    s.teamSel = &group(scene, p + "TeamSel");
    caption(scene, p + "-TeamCaption", Tr{"config.team"}, {x, 2.12f, kButtonZ}, s.teamSel);
    s.flag = &flagDisc(scene, p + "Team", "flag-0", {x, 1.02f, kButtonZ}, 1.7f, s.teamSel);
    button(scene, p + "-TBL", "<", {x - 2.1f, 1.02f}, {0.8f, 0.8f}, "button-round", 0.5f, s.teamSel);
    button(scene, p + "-TBR", ">", {x + 2.1f, 1.02f}, {0.8f, 0.8f}, "button-round", 0.5f, s.teamSel);
    // The lock covers the middle of the flag, while the owned badge sits at its lower edge, 0.9
    // further down.
    s.teamLock = &lockMarker(scene, p + "TeamLock", {x, 1.02f}, s.teamSel);
    s.teamOwned = &ownedMarker(scene, p + "TeamOwned", {x, 0.12f}, s.teamSel);
    for (int i = 0; i < 3; ++i) {
        // Rows at y = -0.4, -0.82 and -1.24, between the flag and the formation caption at -1.95.
        const float y = -0.4f - 0.42f * static_cast<float>(i);
        TextLabel& name = label(scene, p + "-" + kRatingNames[i], Tr{kRatingKeys[i]}, {x - 2.45f, y, kButtonZ}, 0.27f,
                                color(0xDDE4EE), s.teamSel);
        name.align = TextAlign::Left;
        // The bar is placed by its left end: it runs from x - 1.2 to x + 2.4, inside the panel's
        // half width of 3.1.
        s.bars[i] = &bar(scene, p + kRatingNames[i] + "Bar", {x - 1.2f, y, kButtonZ}, {3.6f, 0.22f},
                         color(kRatingColors[i]), s.teamSel);
    }
    s.formationSel = &group(scene, p + "FormationSel");
    caption(scene, p + "-FormationCaption", Tr{"config.formation"}, {x, -1.95f, kButtonZ}, s.formationSel);
    s.formationLabel = &selector(scene, s.formationSel, p + "-FBL", p + "-FBR", p + "FormationLabel", {x, -2.6f}, 2.1f);
    s.formationLock = &lockMarker(scene, p + "FormationLock", {x, -2.6f}, s.formationSel);
    s.formationOwned = &ownedMarker(scene, p + "FormationOwned", {x, -3.12f}, s.formationSel);
    return s;
}

}  // namespace

// `index` picks from both kMenuThemes and kThemes, so the two tables must list the themes in the
// same order. It isn't checked here; the scene registry passes only positions within kMenuThemes.
void buildConfigScene(Scene& scene, std::size_t index) {
    const MenuTheme& t = kMenuThemes[index];
    const ThemeLook& look = kThemes[index].look;
    header(scene, t, look, Tr{"config.title"});
    // Decides only the two column headings here; the controls are the same in both modes.
    const bool twoPlayers = Prefs::getInt(keys::GameMode) == 1;

    // Both back buttons stand on the same spot and differ in name and caption. The controller
    // receives both, since only one can usefully show at a time.
    GameObject& backMenu = button(scene, str(t.backToThemeButton), Tr{"config.backMenu"}, {-7.55f, 4.4f}, {2.1f, 0.8f},
                                  "button-grey", 0.34f);
    GameObject& backTeams = button(scene, str(t.backToTeamsButton), Tr{"config.backTeams"}, {-7.55f, 4.4f},
                                   {2.1f, 0.8f}, "button-grey", 0.34f);
    const Side p1 = side(scene, "p1", -5.3f, Tr{twoPlayers ? "config.player1" : "config.you"}, look);
    const Side p2 = side(scene, "p2", 5.3f, Tr{twoPlayers ? "config.player2" : "config.computer"}, look);

    // What this mode fixes for the player, in place of the controls the controller hides then
    // (the same "IsPenalty" and "IsTournament" values it reads).
    const bool penalty = Prefs::getInt(keys::IsPenalty) == 1;
    const int tournament = Prefs::getInt(keys::IsTournament);
    // Only the values 1 and 2 count as a bracket; any other value leaves the tournament notes out.
    const bool bracket = tournament == 1 || tournament == 2;
    // Penalty wins when both are set: the note then speaks of penalties, although the opponent
    // note below still appears for the bracket.
    if (penalty || bracket)
        label(scene, "ModeNote", Tr{penalty ? "config.penaltyNote" : "config.tournamentNote"}, {0.0f, 1.6f, kButtonZ},
              0.36f, color(0xE8EEF6));
    // Placed in the second column where the opponent's flag and arrows otherwise stand.
    if (bracket)
        label(scene, "OpponentNote", Tr{"config.opponentNote"}, {5.3f, 0.6f, kButtonZ}, 0.34f, color(0xB8C4D6));

    // The middle column: match length and pitch.
    panel(scene, "MatchPanel", {0.0f, -0.15f, kPanelZ}, {3.9f, 6.5f});
    label(scene, "MatchHeading", Tr{"config.match"}, {0.0f, 2.7f, kPanelZ - 0.1f}, 0.48f, color(look.accent));
    // Holds the length caption and its selector, so the controller can hide both at once. The
    // pitch controls below have no group and don't go with it.
    GameObject& timeSel = group(scene, "timeSel");
    caption(scene, "TimeCaption", Tr{"config.length"}, {0.0f, 2.05f, kButtonZ}, &timeSel);
    TextLabel& timeLabel =
        selector(scene, &timeSel, "durationBtnLeft", "durationBtnRight", "gameTimeLabel", {0.0f, 1.4f}, 1.4f);
    caption(scene, "FieldCaption", Tr{"config.pitch"}, {0.0f, 0.35f, kButtonZ});
    button(scene, "Field-TBL", "<", {-1.4f, -0.6f}, {0.8f, 0.8f}, "button-round", 0.5f);
    button(scene, "Field-TBR", ">", {1.4f, -0.6f}, {0.8f, 0.8f}, "button-round", 0.5f);
    // Lies 0.05 behind the icon and is 0.05 larger on each side, which shows as a thin frame.
    quad(scene, "fieldIconFrame", "white", {0.0f, -0.6f, kButtonZ + 0.05f}, {1.86f, 1.22f}, color(0xFFFFFF, 0.85f));
    GameObject& fieldIcon = quad(scene, "fieldIcon", "pitch-0", {0.0f, -0.6f, kButtonZ}, {1.76f, 1.12f});
    // quad() makes unlit materials, but the pitch materials in availableFields are lit. This keeps
    // the icon's first look the same as after a change of pitch.
    fieldIcon.getComponent<MeshRenderer>()->material.unlit = false;

    GameObject& levelSel = group(scene, "levelSel");
    caption(scene, "LevelCaption", Tr{"config.level"}, {0.0f, -1.65f, kButtonZ}, &levelSel);
    TextLabel& levelLabel =
        selector(scene, &levelSel, "CpuLevelBtnLeft", "CpuLevelBtnRight", "cpuLevelLabel", {0.0f, -2.35f}, 1.4f);

    GameObject& start =
        button(scene, "Btn-Start", Tr{"config.start"}, {0.0f, -4.15f}, {4.0f, 1.05f}, "button-green", 0.52f);

    GameObject& o = scene.create("ConfigController");
    o.addComponent<AudioSource>();
    // The fields are filled after the component has been added, so its constructor can't rely on
    // them.
    auto& c = o.addComponent<ConfigController>();
    c.startButton = &start;
    c.BackButtonMenu = &backMenu;
    c.BackButtonPlayer = &backTeams;
    c.p1FormationSel = p1.formationSel;
    c.p2FormationSel = p2.formationSel;
    c.p2TeamSel = p2.teamSel;
    c.timeSel = &timeSel;
    c.tapSfx = AudioClip{"tap", 0.1f};
    // The place in the list is the team's number, so entry 3 must be "flag-3". The formation list
    // below is ordered by formation index in the same way.
    for (int i = 0; i < TeamsManager::teams; ++i) c.availableTeams.push_back("flag-" + std::to_string(i));
    for (int i = 0; i < FormationManager::formations; ++i)
        c.availableFormations.push_back(FormationManager::getFormationString(i));
    // Translated once, while the scene is built, into plain strings in the order of the "GameTime"
    // values. Labels made from a Tr get a translator component instead.
    for (const char* l : kLengths) c.availableTimes.push_back(GameMultiLang::GetTraduction(l));
    for (int i = 0; i < kPitches; ++i)
        c.availableFields.push_back(Material{glm::vec4(1.0f), "pitch-" + std::to_string(i), false});
    c.fieldIcon = &fieldIcon;
    c.p1Team = p1.flag;
    c.p2Team = p2.flag;
    c.p1TeamLock = p1.teamLock;
    c.p2TeamLock = p2.teamLock;
    c.p1FormationLock = p1.formationLock;
    c.p2FormationLock = p2.formationLock;
    c.p1TeamOwned = p1.teamOwned;
    c.p2TeamOwned = p2.teamOwned;
    c.p1FormationOwned = p1.formationOwned;
    c.p2FormationOwned = p2.formationOwned;
    // The indices follow kRatingNames: 0 power, 1 time, 2 aim.
    c.p1PowerBar = p1.bars[0];
    c.p1TimeBar = p1.bars[1];
    c.p1AimBar = p1.bars[2];
    c.p2PowerBar = p2.bars[0];
    c.p2TimeBar = p2.bars[1];
    c.p2AimBar = p2.bars[2];
    c.p1FormationLabel = p1.formationLabel;
    c.p2FormationLabel = p2.formationLabel;
    c.gameTimeLabel = &timeLabel;
    c.levelSel = &levelSel;
    c.cpuLevelLabel = &levelLabel;
    // Entry n is the text for "CpuLevel" n, so kLevels must keep its order.
    for (const char* l : kLevels) c.availableLevels.push_back(GameMultiLang::GetTraduction(l));
}

// Eight cards in two rows of four serve as fixed slots; the controller gets them together with a
// flag name for every team. As with the configuration screen, `index` must be valid in both theme
// tables.
void buildTeamsScene(Scene& scene, std::size_t index) {
    const MenuTheme& t = kMenuThemes[index];
    const ThemeLook& look = kThemes[index].look;
    header(scene, t, look, Tr{"teams.title"});
    button(scene, "TeamsBack", Tr{"config.backMenu"}, {-7.55f, 4.4f}, {2.1f, 0.8f}, "button-grey", 0.34f);

    GameObject& o = scene.create("TeamsGalleryController");
    o.addComponent<AudioSource>();
    auto& g = o.addComponent<TeamsGalleryController>(t);
    // Columns 4 apart with panels 3.7 wide leave gaps of 0.3; rows 3.35 apart with panels 3.2 high
    // leave 0.15.
    const float xs[] = {-6.0f, -2.0f, 2.0f, 6.0f};
    const float ys[] = {1.4f, -1.95f};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            // Numbered row by row from 0: row 1, column 2 is Card-6. The cards are pushed in that
            // order too, so the number equals the index in g.cards.
            const std::string n = "Card-" + std::to_string(row * 4 + col);
            TeamsGalleryController::Card card;
            card.root = &group(scene, n);
            // Moving the root moves the whole card, which is why the positions below are relative
            // to the card's centre.
            card.root->transform().setLocalPosition({xs[col], ys[row], 0.0f});
            panel(scene, n + "-Panel", {0.0f, 0.0f, kPanelZ}, {3.7f, 3.2f}, 0.8f, card.root);
            card.flag = &flagDisc(scene, n + "-Flag", "flag-0", {0.0f, 0.8f, kButtonZ}, 1.25f, card.root);
            card.name = &label(scene, n + "-Name", "", {0.0f, -0.12f, kButtonZ}, 0.34f, glm::vec4(1.0f), card.root);
            card.owned = &ownedMarker(scene, n + "-Owned", {1.0f, 1.3f}, card.root);
            // Shrinks the badge from 1.6 by 0.5 to 1.12 by 0.35, so that it fits in the card's
            // upper right corner.
            card.owned->transform().setLocalScale({0.7f, 0.7f, 1.0f});
            for (int b = 0; b < 3; ++b) {
                const float y = -0.62f - 0.34f * static_cast<float>(b);
                TextLabel& name = label(scene, n + "-" + kRatingNames[b], Tr{kRatingKeys[b]}, {-1.55f, y, kButtonZ},
                                        0.22f, color(0xDDE4EE), card.root);
                name.align = TextAlign::Left;
                card.bars[static_cast<std::size_t>(b)] =
                    &bar(scene, n + "-" + kRatingNames[b] + "Bar", {-0.6f, y, kButtonZ}, {2.15f, 0.18f},
                         color(kRatingColors[b]), card.root);
            }
            // The card is copied into the list, so this has to come after all its pointers are
            // set.
            g.cards.push_back(card);
        }
    // Sits in the strip between the cards' top edge at y = 3.0 and the top bar's lower edge at
    // 3.7.
    label(scene, "TeamsHint", Tr{"teams.hint"}, {0.0f, 3.28f, kButtonZ}, 0.28f, color(0xB8C4D6));
    panel(scene, "PagerPanel", {0.0f, -4.3f, kPanelZ}, {8.4f, 1.2f});
    button(scene, "TeamsPrev", Tr{"teams.prev"}, {-2.9f, -4.3f}, {2.2f, 0.85f}, str(look.face), 0.36f);
    button(scene, "TeamsNext", Tr{"teams.next"}, {2.9f, -4.3f}, {2.2f, 0.85f}, str(look.face), 0.36f);
    // Blank until the controller writes the page into it, between the two pager buttons.
    g.pageLabel = &label(scene, "PageLabel", "", {0.0f, -4.3f, kButtonZ}, 0.38f);
    for (int i = 0; i < TeamsManager::teams; ++i) g.availableFlags.push_back("flag-" + std::to_string(i));
    g.tapSfx = AudioClip{"tap", 0.1f};
}

}  // namespace discup
