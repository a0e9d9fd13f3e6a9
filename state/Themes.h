#pragma once
// The four themes (egypt, Mexico, WorldCupTow, World), one row each: every fact that differs from
// one theme to the next — names, scenes, buttons, the mode values its buttons store, its
// tournament, its pause controller, its colours. Every themed table of the game (menus, set-up
// screens, match and penalty scenes, brackets, pause pages, the state dump) is made from or
// indexed by this one; the per-theme classes the game names (MenuControllerEgypt,
// PauseManagerWorld, TournamentManagerLeagueOne) are listed in the same order as these rows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/vec4.hpp>
#include <string_view>

namespace discup {

// Which interstitial a button asks for: none, the ad-mediation package's, or the advert the
// controller itself loaded from the advertising SDK.
enum class AdPath { None, Package, Direct };

// Which direct-advert unit of the deployment settings a theme's screens load (the menu and the
// pause controller of a theme share one).
enum class AdUnit { None, World, WorldCupTow };

// The theme's knock-out tournament.
struct ThemeTournament {
    const char* className;  // "TournamentManagerLeagueOne"
    const char* suffix;     // ends its stored keys and its dump row: "LeagueOne"
    const char* title;      // in English; the bracket shows the language table's "tournament." + suffix
    const char* bracketScene;
    const char* continueButton;  // on the match's end panel, leads to the bracket
    int worldCupPoolCut;         // the draw's pool is the flags less this with "IsTournament" 1
    int leaguePoolCut;           // ... and less this with "IsTournament" 2
};

// The theme's match and penalty scenes.
struct ThemeMatch {
    const char* scene;
    const char* title;  // in English; the pitch shows the language table's "title." + scene
    int pitch;          // pitch picture used until the stored one is applied
    glm::vec4 walls;    // wall and goal-frame colour
    glm::vec4 stands;   // the ground around the pitch
    glm::vec4 accent;   // labels and bars
    const char* penaltyScene;
    const char* penaltyTitle;  // in English; as title, with the penalty scene
};

// The theme's pause controller: its class, its two leave buttons and its adverts.
struct ThemePause {
    const char* className;
    const char* configButton;  // leaves for the theme's configuration scene
    const char* menuButton;    // leaves for the theme's menu
    AdPath onLeaveForConfig;   // advert on the leave-for-configuration button
    AdPath onRestartSummary;   // advert on "RestartBtnSummary" outside tournaments
};

// How the theme's screens look.
struct ThemeLook {
    std::string_view background;
    std::uint32_t accent;   // headings, bar fills
    std::uint32_t clear;    // camera clear colour behind the background
    std::string_view face;  // main buttons
    std::string_view flag;  // the theme button's emblem on the main menu
};

struct Theme {
    std::string_view suffix;  // "egypt", "Mexico", "WorldCupTow", "World"
    std::string_view title;   // in English; the screens show the language table's "theme." + suffix
    std::string_view menuScene;
    std::string_view configScene;
    std::string_view teamsScene;
    std::string_view themeButton;  // also the main menu's button for this theme
    std::string_view onePlayerButton;
    std::string_view twoPlayerButton;
    std::string_view penaltyButton;
    std::string_view tournamentButton;
    std::array<std::string_view, 2> teamsButtons;  // the second may be empty
    std::string_view backToThemeButton;
    std::string_view backToMainButton;
    std::string_view backToTeamsButton;  // configuration screen: back to the teams scene
    // The mode values its buttons store ("SoccerType", "PenaltyMode", "PenaltyModeLeague",
    // "IsTournament", "TournamentType"; negative: not written).
    int soccerType;
    int penaltyMode, penaltyModeLeague;
    int isTournament;
    int tournamentType;
    const char* menuClass;  // its themed menu controller; "<class>.canTap" is a dump row
    AdPath menuAdvert;      // how the menu's ways to play ask for an interstitial
    AdUnit adUnit;          // the direct adverts' unit of its menu and pause controller
    ThemeMatch match;
    ThemeTournament tournament;
    ThemePause pause;
    ThemeLook look;
};

// clang-format off
inline constexpr std::array<Theme, 4> kThemes{{
    {"egypt", "Egypt League", "Menuegypt", "ConfigLeagueegypt", "LeagueTeamsegypt", "egyptleague",
     "gameMode_1leagueegypt", "gameMode_2leagueegypt", "penaltyLeagueegypt", "TournamentLeagueegypt",
     {"LeagueTeamsegypt", ""}, "GoBack2Menuegypt", "GoBackMenuegypt", "Btn3Backegypt",
     1, 1, 1, 2, 0, "MenuControllerEgypt", AdPath::Package, AdUnit::None,
     {"GameLeagueegypt", "Egypt League", 1, {0.85f, 0.7f, 0.4f, 1}, {0.55f, 0.42f, 0.25f, 1}, {1.0f, 0.85f, 0.3f, 1},
      "PenaltyLeagueegypt", "Egypt League - Penalty Shoot-out"},
     {"TournamentManagerLeagueOne", "LeagueOne", "Egypt League Cup", "TournamentLeagueegypt",
      "ContinueTournamentBtnLeagueegypt", 0, 20},
     {"PauseManagerEgypt", "ConfigLeagueBtnegypt", "MenuBtnegypt", AdPath::Package, AdPath::Package},
     {"bg-egypt", 0xF2C14E, 0x3B2A14, "button-orange", "flag-7"}},
    {"Mexico", "Mexico League", "MenuMexico", "ConfigLeagueMexico", "LeagueTeamsMexico", "MexicoLeague",
     "gameMode_1leagueMexico", "gameMode_2leagueMexico", "penaltyLeagueMexico", "TournamentLeagueMexico",
     {"LeagueTeamsMexico", ""}, "GoBack2MenuMexico", "GoBackMenuMexico", "Btn3BackMexico",
     2, 1, 2, 2, 1, "MenuControllerMexico", AdPath::Package, AdUnit::None,
     {"GameLeagueMexico", "Mexico League", 2, {0.2f, 0.55f, 0.3f, 1}, {0.45f, 0.15f, 0.15f, 1}, {0.95f, 0.3f, 0.25f, 1},
      "PenaltyLeagueMexico", "Mexico League - Penalty Shoot-out"},
     {"TournamentManagerLeagueTow", "LeagueTow", "Mexico League Cup", "TournamentLeagueMexico",
      "ContinueTournamentBtnLeagueMexico", 0, 0},
     {"PauseManagerMexico", "ConfigLeagueBtnMexico", "MenuBtnMexico", AdPath::Package, AdPath::Package},
     {"bg-mexico", 0x4ED37A, 0x123322, "button-green", "flag-12"}},
    {"WorldCupTow", "Cup Two League", "MenuWorldCupTow", "ConfigLeagueWorldCupTow", "LeagueTeamsWorldCupTow",
     "WorldCupTowleague", "gameMode_1leagueWorldCupTow", "gameMode_2leagueWorldCupTow", "penaltyLeagueWorldCupTow",
     "TournamentLeagueWorldCupTow", {"LeagueTeamsWorldCupTow", ""}, "GoBack2MenuWorldCupTow",
     "GoBackMenuWorldCupTow", "Btn3BackWorldCupTow",
     3, 1, 3, 2, 2, "MenuControllerWorldCupTow", AdPath::Direct, AdUnit::WorldCupTow,
     {"GameLeagueWorldCupTow", "World Cup", 3, {0.55f, 0.35f, 0.7f, 1}, {0.2f, 0.15f, 0.3f, 1}, {0.85f, 0.7f, 1.0f, 1},
      "PenaltyLeagueWorldCupTow", "World Cup - Penalty Shoot-out"},
     {"TournamentManagerLeagueTree", "LeagueTree", "Cup Two League Cup", "TournamentLeagueWorldCupTow",
      "ContinueTournamentBtnLeagueWorldCupTow", 0, 0},
     {"PauseManagerWorldCupTow", "ConfigLeagueBtnWorldCupTow", "MenuBtnWorldCupTow", AdPath::Direct, AdPath::Direct},
     {"bg-worldcuptow", 0xE05A5A, 0x2E1216, "button-red", "flag-3"}},
    {"World", "World Cup", "MenuWorld", "ConfigWorld", "WorldTeams", "worldLeague", "gameMode_1World",
     "gameMode_2World", "penaltyWorld", "TournamentWorld", {"LeagueTeamsWorld", "WorldTeams"}, "GoBack2MenuWorld",
     "GoBackMenuWorld", "Btn3BackWorld",
     4, 0, 4, 1, -1, "MenuControllerWorld", AdPath::Direct, AdUnit::World,
     {"GameWorld", "World", 0, {0.85f, 0.85f, 0.9f, 1}, {0.12f, 0.2f, 0.35f, 1}, {0.4f, 0.75f, 1.0f, 1},
      "PenaltyWorld", "World - Penalty Shoot-out"},
     {"TournamentManagerWorldCup", "WorldCup", "World Cup", "TournamentWorld", "ContinueTournamentBtnWorld", 20, 25},
     {"PauseManagerWorld", "ConfigWorldBtn", "MenuBtnWorld", AdPath::Direct, AdPath::Direct},
     {"bg-world", 0x5AB4F0, 0x0F2238, "button-blue", "flag-0"}},
}};
// clang-format on

// Rows by name, for readability at the call sites.
inline constexpr const Theme& kEgyptTheme = kThemes[0];
inline constexpr const Theme& kMexicoTheme = kThemes[1];
inline constexpr const Theme& kWorldCupTowTheme = kThemes[2];
inline constexpr const Theme& kWorldTheme = kThemes[3];

// The order of the tournaments (brackets, their manager classes, the dump): the world cup
// ("IsTournament" 1), then the leagues by "TournamentType".
inline constexpr std::array<std::size_t, 4> kTournamentThemes{3, 0, 1, 2};

// The theme whose buttons store soccer type `soccerType`, or null.
constexpr const Theme* themeOfSoccerType(int soccerType) {
    for (const Theme& t : kThemes)
        if (t.soccerType == soccerType) return &t;
    return nullptr;
}

// The theme of a stored penalty choice: "PenaltyMode" 0 the world's; 1 the league of
// "PenaltyModeLeague" (1..3); anything else null.
constexpr const Theme* themeOfPenalty(int penaltyMode, int penaltyModeLeague) {
    for (const Theme& t : kThemes)
        if (t.penaltyMode == penaltyMode && (penaltyMode == 0 || t.penaltyModeLeague == penaltyModeLeague)) return &t;
    return nullptr;
}

// The league whose tournament a stored "TournamentType" names (0..2), or null.
constexpr const Theme* themeOfLeague(int tournamentType) {
    for (const Theme& t : kThemes)
        if (t.isTournament == 2 && t.tournamentType == tournamentType) return &t;
    return nullptr;
}

// The theme whose menu, set-up, teams, match, penalty or bracket scene is `scene`, or null.
constexpr const Theme* themeOfScene(std::string_view scene) {
    for (const Theme& t : kThemes)
        for (std::string_view own :
             {t.menuScene, t.configScene, t.teamsScene, std::string_view(t.match.scene),
              std::string_view(t.match.penaltyScene), std::string_view(t.tournament.bracketScene)})
            if (own == scene) return &t;
    return nullptr;
}

// The row's index in kThemes.
constexpr std::size_t themeIndex(const Theme& theme) { return static_cast<std::size_t>(&theme - kThemes.data()); }

}  // namespace discup
