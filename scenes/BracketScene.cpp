#include "scenes/BracketScene.h"

#include <string>

#include "platform/core/Scene.h"
#include "scenes/ScreenKit.h"
#include "scenes/ThemeLook.h"
#include "screens/TournamentManager.h"

namespace discup {
namespace {

using namespace screen;

constexpr int kFlagCount = 52;

// Which theme dresses each tournament's bracket (rows of kThemeLooks).
constexpr std::size_t kBracketLook[] = {3, 0, 1, 2};

template <class Manager>
TournamentManager& addManager(GameObject& o) {
    return o.addComponent<Manager>();
}
using AddManager = TournamentManager& (*)(GameObject&);
constexpr AddManager kManagers[] = {
    addManager<TournamentManagerWorldCup>,
    addManager<TournamentManagerLeagueOne>,
    addManager<TournamentManagerLeagueTow>,
    addManager<TournamentManagerLeagueTree>,
};

// A team slot: a flag disc on a ring; slots of later rounds start switched off until filled.
GameObject& slot(Scene& scene, const std::string& name, glm::vec2 at, float size, bool shown) {
    quad(scene, name + "-ring", "ring", {at.x, at.y, 0.3f}, {size * 1.25f, size * 1.25f}, color(0xFFFFFF, 0.8f));
    GameObject& s = flagDisc(scene, name, "flag-0", {at.x, at.y, 0.0f}, size);
    s.getComponent<MeshRenderer>()->setEnabled(shown);
    return s;
}

// A line between two points of the bracket.
void line(Scene& scene, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 mid = (a + b) * 0.5f;
    const glm::vec2 size = {std::max(std::abs(b.x - a.x), 0.06f), std::max(std::abs(b.y - a.y), 0.06f)};
    quad(scene, "BracketLine", "white", {mid.x, mid.y, 0.6f}, size, color(0xFFFFFF, 0.55f));
}

}  // namespace

void buildBracketScene(Scene& scene, std::size_t index) {
    const TournamentMember& m = kTournaments[index];
    const ThemeLook& look = kThemeLooks[kBracketLook[index]];
    camera(scene, color(look.clear));
    background(scene, std::string(look.background));
    quad(scene, "BracketPanel", "panel", {0.0f, -0.2f, kPanelZ}, {17.4f, 7.6f}, color(0x0B1422, 0.6f));
    label(scene, "Title", std::string(m.title), {0.0f, 4.35f, kPanelZ - 0.1f}, 0.75f, color(look.accent));
    label(scene, "RoundACaption", "Quarter-finals", {-7.3f, 3.25f, 1.0f}, 0.32f, color(0xB8C4D6));
    label(scene, "RoundACaption", "Quarter-finals", {7.3f, 3.25f, 1.0f}, 0.32f, color(0xB8C4D6));
    label(scene, "RoundBCaption", "Semi-finals", {-4.7f, 3.25f, 1.0f}, 0.32f, color(0xB8C4D6));
    label(scene, "RoundBCaption", "Semi-finals", {4.7f, 3.25f, 1.0f}, 0.32f, color(0xB8C4D6));
    label(scene, "FinalCaption", "Final", {0.0f, 0.95f, 1.0f}, 0.36f, color(0xB8C4D6));
    label(scene, "ChampionCaption", "Champion", {0.0f, 3.3f, 1.0f}, 0.36f, color(0xF5C542));
    label(scene, "PlayerHint", "You", {-8.35f, 2.3f, 1.0f}, 0.28f, color(0xF5C542));

    // Round A: slots 0..3 down the left, 4..7 down the right; each round meets towards the centre.
    const float ay[] = {2.3f, 0.9f, -0.9f, -2.3f};
    const float by[] = {1.6f, -1.6f};
    GameObject& o = scene.create("TournamentManager");
    o.addComponent<AudioSource>();
    TournamentManager& t = kManagers[index](o);
    for (int i = 0; i < 8; ++i) {
        const float x = i < 4 ? -7.3f : 7.3f;
        const glm::vec2 at{x, ay[i % 4]};
        t.LevelATeams[static_cast<std::size_t>(i)] = &slot(scene, "LevelA-" + std::to_string(i), at, 1.0f, true);
        line(scene, at, {i < 4 ? -6.0f : 6.0f, at.y});
    }
    for (int i = 0; i < 4; ++i) {
        const float x = i < 2 ? -4.7f : 4.7f;
        const glm::vec2 at{x, by[i % 2]};
        t.LevelBTeams[static_cast<std::size_t>(i)] = &slot(scene, "LevelB-" + std::to_string(i), at, 1.1f, false);
        const float joinX = i < 2 ? -6.0f : 6.0f;
        line(scene, {joinX, ay[(i % 2) * 2]}, {joinX, ay[(i % 2) * 2 + 1]});
        line(scene, {joinX, at.y}, at);
        line(scene, at, {i < 2 ? -3.4f : 3.4f, at.y});
    }
    for (int i = 0; i < 2; ++i) {
        const glm::vec2 at{i == 0 ? -1.6f : 1.6f, 0.0f};
        t.LevelCTeams[static_cast<std::size_t>(i)] = &slot(scene, "LevelC-" + std::to_string(i), at, 1.3f, false);
        const float joinX = i == 0 ? -3.4f : 3.4f;
        line(scene, {joinX, by[0]}, {joinX, by[1]});
        line(scene, {joinX, 0.0f}, at);
    }
    t.LevelDTeams = &slot(scene, "LevelD-0", {0.0f, 2.2f}, 1.5f, false);
    label(scene, "Versus", "vs", {0.0f, 0.0f, 1.0f}, 0.4f);

    GameObject& start = button(scene, "BtnStart", "Start", {1.6f, -3.75f}, {4.2f, 1.1f}, "button-green", 0.5f);
    GameObject& exit = button(scene, "BtnExit", "Leave Tournament", {-3.4f, -3.75f}, {4.6f, 1.0f}, "button-red", 0.36f);
    for (int id = 0; id < kFlagCount; ++id) t.availableFlags.push_back("flag-" + std::to_string(id));
    t.btnStart = &start;
    t.btnStartText = caption(start);
    t.btnExit = &exit;
    t.tapSfx = AudioClip{"tap", 0.1f};
}

}  // namespace discup
