#include "scenes/BracketScene.h"

#include <string>

#include "localization/GameMultiLang.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "scenes/Clips.h"
#include "scenes/ScreenKit.h"
#include "screens/ChampionCelebration.h"
#include "screens/TournamentManager.h"
#include "state/StoredKeys.h"
#include "state/Themes.h"

namespace discup {
namespace {

using namespace screen;

constexpr int kFlagCount = 52;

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

// A team slot: a dark well with a rim, and the flag badge in it; slots of later rounds keep
// their flag's renderer switched off until filled, so an empty slot shows just the well.
GameObject& slot(Scene& scene, const std::string& name, glm::vec2 at, float size, bool shown,
                 glm::vec4 rim = color(0xE8EEF6)) {
    quad(scene, name + "-Well", "dot", {at.x, at.y, 0.3f}, {size * 0.97f, size * 0.97f}, color(0x0A111C, 0.97f));
    label(scene, name + "-Open", "?", {at.x, at.y, 0.2f}, size * 0.45f, color(0x5C6B80));
    GameObject& s = flagDisc(scene, name, "flag-0", {at.x, at.y, 0.0f}, size, nullptr, rim);
    s.getComponent<MeshRenderer>()->setEnabled(shown);
    return s;
}

// A line between two points of the bracket.
void line(Scene& scene, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 mid = (a + b) * 0.5f;
    const glm::vec2 size = {std::max(std::abs(b.x - a.x), 0.07f), std::max(std::abs(b.y - a.y), 0.07f)};
    quad(scene, "BracketLine", "white", {mid.x, mid.y, 0.6f}, size, color(0xC8D2E0, 0.6f));
}

// One line under the final telling the player where they stand, from the stored stage and result.
// The key of the line under the bracket for the stage reached.
std::string stageHint(const TournamentMember& m) {
    const std::string suffix(m.suffix);
    const bool won = Prefs::getInt(keys::TournamentResultPrefix + suffix) == 1;
    switch (Prefs::getInt(keys::TournamentLevelPrefix + suffix)) {
        case 0:
            return "bracket.hintStart";
        case 1:
            return won ? "bracket.hintSemiFinals" : "bracket.hintOutQuarterFinals";
        case 2:
            return won ? "bracket.hintFinal" : "bracket.hintOutSemiFinals";
        case 3:
            return won ? "bracket.hintChampions" : "bracket.hintRunnersUp";
        default:
            return "";
    }
}

// The cup behind the champion's slot at `champion`, the wallet on the top bar, the prize and the
// confetti: hidden unless the final was won (ChampionCelebration decides).
void championMoment(Scene& scene, const TournamentMember& m, glm::vec2 champion) {
    auto& moment = scene.create("ChampionCelebration").addComponent<ChampionCelebration>();
    moment.gameObject().addComponent<AudioSource>();
    moment.suffix = std::string(m.suffix);
    moment.cheer = clip("goal-cheer-0");
    // The picture's bowl, where the flag sits, lies 36 of its 256 pixels above its middle.
    constexpr float cup = 2.6f;
    moment.trophy = &quad(scene, "Trophy", "trophy", {champion.x, champion.y - cup * 36.0f / 256.0f, 0.1f}, {cup, cup});

    GameObject& wallet = scene.create("ChampionWallet");
    constexpr float y = 4.4f, z = kPanelZ - 0.1f;
    quad(scene, "ChampionWallet-Icon", "dot", {6.3f, y, kPanelZ - 0.05f}, {0.62f, 0.62f}, color(0xF5C542), &wallet);
    quad(scene, "ChampionWallet-IconRim", "ring", {6.3f, y, kPanelZ - 0.07f}, {0.5f, 0.5f}, color(0xB07A16), &wallet);
    moment.wallet = &wallet;
    moment.walletText =
        &label(scene, "ChampionWallet-Coins", "0", {6.95f, y + 0.03f, z}, 0.5f, color(0xF5C542), &wallet);
    moment.walletText->align = TextAlign::Left;
    moment.prizeText = &label(scene, "ChampionPrize", "", {champion.x, champion.y, -0.5f}, 0.6f, color(0xF5C542));

    // Confetti above the top of the widest and tallest views, in five colours.
    constexpr std::uint32_t colours[] = {0xF5C542, 0xE0443A, 0x2E7BE0, 0x4ED37A, 0xF4F4F4};
    constexpr int pieces = 40;
    for (int i = 0; i < pieces; ++i) {
        const glm::vec3 at{-11.0f + 22.0f * (static_cast<float>(i) + 0.5f) / pieces,
                           5.6f + 0.7f * static_cast<float>(i % 5), -1.0f};
        moment.confetti.push_back(
            &quad(scene, "Confetti", "white", at, {0.22f, 0.12f}, color(colours[static_cast<std::size_t>(i) % 5])));
    }
}

}  // namespace

void buildBracketScene(Scene& scene, std::size_t index) {
    const TournamentMember& m = kTournaments[index];
    const ThemeLook& look = kThemes[kTournamentThemes[index]].look;
    camera(scene, color(look.clear));
    background(scene, std::string(look.background), glm::vec4(glm::vec3(kBackdropDim), 1.0f));
    topBar(scene);
    label(scene, "Title", Tr{"tournament." + std::string(m.suffix)}, {0.0f, 4.4f, kPanelZ - 0.1f}, 0.68f,
          color(look.accent));
    panel(scene, "BracketPanel", {0.0f, -0.05f, kPanelZ}, {17.4f, 7.1f});
    const glm::vec4 captionTint = color(0x9AA8BC);
    constexpr float captionY = 2.95f, captionSize = 0.26f;
    constexpr float xa = 7.2f, ja = 6.1f, xb = 4.8f, jb = 3.5f, xc = 1.75f;
    label(scene, "RoundACaption", Tr{"bracket.quarterFinals"}, {-xa + 0.25f, captionY, 1.0f}, captionSize, captionTint);
    label(scene, "RoundACaption", Tr{"bracket.quarterFinals"}, {xa - 0.25f, captionY, 1.0f}, captionSize, captionTint);
    label(scene, "RoundBCaption", Tr{"bracket.semiFinals"}, {-xb, captionY, 1.0f}, captionSize, captionTint);
    label(scene, "RoundBCaption", Tr{"bracket.semiFinals"}, {xb, captionY, 1.0f}, captionSize, captionTint);
    label(scene, "FinalCaption", Tr{"bracket.final"}, {0.0f, 0.85f, 1.0f}, 0.3f, captionTint);
    label(scene, "ChampionCaption", Tr{"bracket.champion"}, {0.0f, captionY, 1.0f}, 0.3f, color(0xF5C542));
    label(scene, "PlayerHint", Tr{"bracket.you"}, {-8.15f, 2.1f, 1.0f}, 0.24f, color(0xF5C542));

    // Round A: slots 0..3 down the left, 4..7 down the right; each round meets towards the centre.
    const float ay[] = {2.1f, 0.8f, -0.8f, -2.1f};
    const float by[] = {1.45f, -1.45f};
    GameObject& o = scene.create("TournamentManager");
    o.addComponent<AudioSource>();
    TournamentManager& t = kManagers[index](o);
    for (int i = 0; i < 8; ++i) {
        const float x = i < 4 ? -xa : xa;
        const glm::vec2 at{x, ay[i % 4]};
        // The player's own slot wears a gold rim.
        const glm::vec4 rim = i == 0 ? color(0xF5C542) : color(0xE8EEF6);
        t.LevelATeams[static_cast<std::size_t>(i)] = &slot(scene, "LevelA-" + std::to_string(i), at, 1.05f, true, rim);
        line(scene, at, {i < 4 ? -ja : ja, at.y});
    }
    for (int i = 0; i < 4; ++i) {
        const float x = i < 2 ? -xb : xb;
        const glm::vec2 at{x, by[i % 2]};
        t.LevelBTeams[static_cast<std::size_t>(i)] = &slot(scene, "LevelB-" + std::to_string(i), at, 1.15f, false);
        const float joinX = i < 2 ? -ja : ja;
        line(scene, {joinX, ay[(i % 2) * 2]}, {joinX, ay[(i % 2) * 2 + 1]});
        line(scene, {joinX, at.y}, at);
        line(scene, at, {i < 2 ? -jb : jb, at.y});
    }
    for (int i = 0; i < 2; ++i) {
        const glm::vec2 at{i == 0 ? -xc : xc, 0.0f};
        t.LevelCTeams[static_cast<std::size_t>(i)] = &slot(scene, "LevelC-" + std::to_string(i), at, 1.3f, false);
        const float joinX = i == 0 ? -jb : jb;
        line(scene, {joinX, by[0]}, {joinX, by[1]});
        line(scene, {joinX, 0.0f}, at);
    }
    t.LevelDTeams = &slot(scene, "LevelD-0", {0.0f, 1.95f}, 1.45f, false, color(0xF5C542));
    label(scene, "Versus", Tr{"bracket.vs"}, {0.0f, 0.0f, 1.0f}, 0.4f);
    label(scene, "StageHint", Tr{stageHint(m)}, {0.0f, -1.45f, 1.0f}, 0.3f, color(0xE8EEF6));

    // The next match in the middle under the bracket, the way out beside it.
    GameObject& start = button(scene, "BtnStart", GameMultiLang::GetTraduction("bracket.start"), {0.0f, -2.55f},
                               {3.6f, 1.0f}, "button-green", 0.48f);
    GameObject& exit = button(scene, "BtnExit", Tr{"bracket.leave"}, {0.0f, -4.35f}, {3.6f, 0.75f}, "button-red", 0.3f);
    for (int id = 0; id < kFlagCount; ++id) t.availableFlags.push_back("flag-" + std::to_string(id));
    t.btnStart = &start;
    t.btnStartText = caption(start);
    t.btnExit = &exit;
    t.tapSfx = AudioClip{"tap", 0.1f};
    championMoment(scene, m, {0.0f, 1.95f});
}

}  // namespace discup
