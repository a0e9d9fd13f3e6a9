#pragma once
// The four themes of the menus, one row each: the scenes of the theme, its button names and the
// mode values its buttons write. Scene builders and the themed menus read the same rows.
#include <array>
#include <string_view>

namespace discup {

struct MenuTheme {
    std::string_view suffix;       // "egypt", "Mexico", "WorldCupTow", "World"
    std::string_view title;        // shown on the theme's screens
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
    int soccerType;                      // s
    int penaltyMode, penaltyModeLeague;  // p, q
    int isTournament;                    // i
    int tournamentType;                  // k; negative: not written
};

inline constexpr std::array<MenuTheme, 4> kMenuThemes{{
    {"egypt", "Egypt League", "Menuegypt", "ConfigLeagueegypt", "LeagueTeamsegypt", "egyptleague",
     "gameMode_1leagueegypt", "gameMode_2leagueegypt", "penaltyLeagueegypt", "TournamentLeagueegypt",
     {"LeagueTeamsegypt", ""}, "GoBack2Menuegypt", "GoBackMenuegypt", "Btn3Backegypt", 1, 1, 1, 2, 0},
    {"Mexico", "Mexico League", "MenuMexico", "ConfigLeagueMexico", "LeagueTeamsMexico", "MexicoLeague",
     "gameMode_1leagueMexico", "gameMode_2leagueMexico", "penaltyLeagueMexico", "TournamentLeagueMexico",
     {"LeagueTeamsMexico", ""}, "GoBack2MenuMexico", "GoBackMenuMexico", "Btn3BackMexico", 2, 1, 2, 2, 1},
    {"WorldCupTow", "Cup Two League", "MenuWorldCupTow", "ConfigLeagueWorldCupTow", "LeagueTeamsWorldCupTow",
     "WorldCupTowleague", "gameMode_1leagueWorldCupTow", "gameMode_2leagueWorldCupTow", "penaltyLeagueWorldCupTow",
     "TournamentLeagueWorldCupTow", {"LeagueTeamsWorldCupTow", ""}, "GoBack2MenuWorldCupTow",
     "GoBackMenuWorldCupTow", "Btn3BackWorldCupTow", 3, 1, 3, 2, 2},
    {"World", "World Cup", "MenuWorld", "ConfigWorld", "WorldTeams", "worldLeague", "gameMode_1World",
     "gameMode_2World", "penaltyWorld", "TournamentWorld", {"LeagueTeamsWorld", "WorldTeams"}, "GoBack2MenuWorld",
     "GoBackMenuWorld", "Btn3BackWorld", 4, 0, 4, 1, -1},
}};

// Rows by name, for readability at the call sites.
inline constexpr const MenuTheme& kEgyptTheme = kMenuThemes[0];
inline constexpr const MenuTheme& kMexicoTheme = kMenuThemes[1];
inline constexpr const MenuTheme& kWorldCupTowTheme = kMenuThemes[2];
inline constexpr const MenuTheme& kWorldTheme = kMenuThemes[3];

}  // namespace discup
