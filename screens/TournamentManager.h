#pragma once
// A knock-out bracket of eight teams: the draw, quarter-finals (round A), semi-finals (round B),
// the final and the champion. Only the player's matches are played; the others are decided by a
// coin flip when the bracket is first shown at that stage. All progress lives in the store under
// keys that end with the tournament's suffix, so the bracket is rebuilt from it on every opening.
//
// The four tournaments are one implementation driven by a row of kTournaments; each has its own
// class with its own static stage field.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Renderers.h"
#include "state/Themes.h"
#include "ui/TapHandler.h"

namespace discup {

// A tournament's facts, from its theme's row.
struct TournamentMember {
    std::string_view className;
    std::string_view suffix;  // S of the keys
    std::string_view title;   // in English; the bracket shows the language table's "tournament." + suffix
    std::string_view bracketScene;
    std::string_view matchScene;
    int worldCupPoolCut;  // MaxTeams = flags − this with "IsTournament" 1
    int leaguePoolCut;    // MaxTeams = flags − this with "IsTournament" 2
};

// MaxTeams with any other "IsTournament" value.
inline constexpr int kOtherModePool = 14;

constexpr TournamentMember tournamentOf(const Theme& t) {
    return {t.tournament.className, t.tournament.suffix,          t.tournament.title,        t.tournament.bracketScene,
            t.match.scene,          t.tournament.worldCupPoolCut, t.tournament.leaguePoolCut};
}

// In the order of kTournamentThemes: the world cup, then the three leagues.
inline constexpr std::array<TournamentMember, 4> kTournaments{
    tournamentOf(kThemes[kTournamentThemes[0]]), tournamentOf(kThemes[kTournamentThemes[1]]),
    tournamentOf(kThemes[kTournamentThemes[2]]), tournamentOf(kThemes[kTournamentThemes[3]])};

class TournamentManager : public Component {
public:
    static constexpr int championPrize = 5000;  // coins paid when "Finish" is pressed after a won final

    // Scene-set.
    std::vector<std::string> availableFlags;  // flag texture per team id
    std::array<GameObject*, 8> LevelATeams{};
    std::array<GameObject*, 4> LevelBTeams{};  // renderers switched on when filled
    std::array<GameObject*, 2> LevelCTeams{};
    GameObject* LevelDTeams = nullptr;
    GameObject* btnStart = nullptr;  // named "BtnStart", with a box collider
    TextLabel* btnStartText = nullptr;
    GameObject* btnExit = nullptr;  // named "BtnExit"
    AudioClip tapSfx;

    // The component's own.
    bool canTap = true;
    float buttonAnimationSpeed = 11.0f;
    int Lenght = 8;
    std::vector<int> list;
    int Rand = 0;
    int MaxTeams = 0;
    const TournamentMember& member;

    // Opening step: time scale 1, physics step 0.02 s, read the stage and build its bracket.
    void awake() override;
    // Taps, the development keys W and L, R reloads, Escape leaves for "Menu", P logs the bracket.
    void update() override;

    void setLevelASettings();  // stage 0: a new draw
    void setLevelBSettings();  // stage 1: quarter-final results and the semi-finalists
    void setLevelCSettings();  // stage 2: semi-final results and the finalists
    void setLevelDSettings();  // stage 3: the champion
    // The main button, by stage and the player's last result.
    void processStart();
    // Deletes every key of this tournament; with a prize, pays it in the same transaction.
    void resetTournamentSettings(int prize = 0);
    // Development: records the player's match as won or lost and reloads (stages 0..2 only).
    void AdvanceInTournament(bool won);
    void printTeams();

    // "prefix" + S, or "prefix" + S + i.
    std::string key(std::string_view prefix) const;
    std::string key(std::string_view prefix, int i) const;

protected:
    TournamentManager(const TournamentMember& member, int& stage);

private:
    int poolBound() const;
    void showTeam(GameObject* slot, int teamId, bool switchOn);
    void showRoundA();
    void showRoundB();
    void showFinal();
    // The main button's caption: the language table's text for key.
    void setCaption(const char* key, bool hideExit);
    // Coin flips for the other pairs on the first display, then the winners of every pair.
    void resolveRound(std::string_view resultPrefix, std::string_view fromPrefix, std::string_view winnerPrefix,
                      std::span<GameObject* const> winnerSlots);
    int storedTeam(std::string_view prefix, int i) const;
    // Greys out the losing slot of each pair of a played round, by the stored results (1: the
    // first of the pair won). A slot's flag keeps its texture; only its tint changes.
    void dimLosers(std::string_view resultPrefix, std::span<GameObject* const> slots);

    int& stage_;
    TapHandler tap_;
};

class TournamentManagerWorldCup : public TournamentManager {
public:
    static inline int torunamentLevel_WorldCup = 0;
    TournamentManagerWorldCup() : TournamentManager(kTournaments[0], torunamentLevel_WorldCup) {}
};

class TournamentManagerLeagueOne : public TournamentManager {
public:
    static inline int torunamentLevel_LeagueOne = 0;
    TournamentManagerLeagueOne() : TournamentManager(kTournaments[1], torunamentLevel_LeagueOne) {}
};

class TournamentManagerLeagueTow : public TournamentManager {
public:
    static inline int torunamentLevel_LeagueTow = 0;
    TournamentManagerLeagueTow() : TournamentManager(kTournaments[2], torunamentLevel_LeagueTow) {}
};

class TournamentManagerLeagueTree : public TournamentManager {
public:
    static inline int torunamentLevel_LeagueTree = 0;
    TournamentManagerLeagueTree() : TournamentManager(kTournaments[3], torunamentLevel_LeagueTree) {}
};

}  // namespace discup
