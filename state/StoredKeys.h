#pragma once
// The shared vocabulary of the match scenes: stored keys (case-sensitive, written exactly so) and
// the tags by which components find each other. Keys absent from the store read as 0 unless a
// reader names another default.

#include "platform/services/AdsKeys.h"

namespace discup {

namespace keys {
inline constexpr const char* GameMode = "GameMode";                    // 0 against the computer, 1 two players
inline constexpr const char* IsTournament = "IsTournament";            // 0 none, 1 world cup, 2 league
inline constexpr const char* IsPenalty = "IsPenalty";                  // 1 a penalty shoot-out was chosen
inline constexpr const char* PenaltyMode = "PenaltyMode";              // 1 a league shoot-out, 0 the world one
inline constexpr const char* PenaltyModeLeague = "PenaltyModeLeague";  // 1 egypt, 2 Mexico, 3 WorldCupTow
inline constexpr const char* PlayerFlag = "PlayerFlag";                // side 1's team id
inline constexpr const char* Player2Flag = "Player2Flag";              // side 2's team id (line-up default 1)
inline constexpr const char* OpponentFlag = "OpponentFlag";            // the computer's team id (default 1)
inline constexpr const char* PlayerFormation = "PlayerFormation";      // formation ids 0..4
inline constexpr const char* Player2Formation = "Player2Formation";
inline constexpr const char* OpponentFormation = "OpponentFormation";
inline constexpr const char* GameTime = "GameTime";              // 0, 1, 2: 180, 300, 480 s
inline constexpr const char* GameField = "GameField";            // pitch id
inline constexpr const char* PlayMode = "PlayMode";              // 0 a match, 4 a penalty shoot-out
inline constexpr const char* SoccerType = "SoccerType";          // 1 egypt, 2 Mexico, 3 WorldCupTow, 4 world
inline constexpr const char* TournamentType = "TournamentType";  // league tournament: 0 egypt, 1 Mexico, 2 WorldCupTow
inline constexpr const char* PlayerWins = "PlayerWins";          // matches won against the computer
inline constexpr const char* OnlineWins = "online.wins";         // online matches won (never coins)
inline constexpr const char* OnlineDraws = "online.draws";
inline constexpr const char* OnlineLosses = "online.losses";
inline constexpr const char* OnlineAbandoned = "online.abandoned";  // online matches that ended on a lost link
inline constexpr const char* PlayerMoney = "PlayerMoney";           // the coin wallet (state/Coins.h), >= 0
// Shop purchases: a prefix followed by the decimal id; 1 bought, never written with another value.
inline constexpr const char* ShopItemPrefix = "shopItem-";            // + the shop item's itemIndex
inline constexpr const char* ShopTeamPrefix = "shopTeam-";            // + team id: the team is owned
inline constexpr const char* ShopFormationPrefix = "shopFormation-";  // + formation id: owned
// Signed 32-bit seconds since 1970-01-01 08:00 UTC when the free coins were last offered; past
// 2038 it wraps around, and readers take differences modulo 2^32.
inline constexpr const char* LastPlayTime = "lastPlayTime";
// The chosen language: its code ("en", "es", ...) and its row in the language drop-down.
inline constexpr const char* Language = "_language";
inline constexpr const char* LanguageIndex = "_language_index";
// Keys of our own beside the game's.
inline constexpr const char* CpuLevel = "CpuLevel";      // 0 easy, 1 normal, 2 hard; anything else normal
inline constexpr const char* HintsShown = "HintsShown";  // 1 once the first-match hints were seen through
// Tournament keys: a prefix followed by the tournament's suffix ("WorldCup", "LeagueOne",
// "LeagueTow", "LeagueTree"), spelt as the stored data has them.
inline constexpr const char* TournamentLevelPrefix = "torunamentLevel_";         // stage 0..3
inline constexpr const char* TournamentResultPrefix = "TorunamentMatchResult_";  // 1 won, 0 lost
// The bracket: a prefix, the tournament's suffix, then the slot or pair number.
inline constexpr const char* TournamentTeamsPrefix = "TournamentTeams_";        // the draw, slots 0..7
inline constexpr const char* MatchResultsLevelAPrefix = "MatchResultsLevelA_";  // quarter-finals, pairs 0..3
inline constexpr const char* WinnersLevelAPrefix = "WinnersLevelA_";            // semi-finalists 0..3
inline constexpr const char* MatchResultsLevelBPrefix = "MatchResultsLevelB_";  // semi-finals, pairs 0..1
inline constexpr const char* WinnersLevelBPrefix = "WinnersLevelB_";            // finalists 0..1
// The consent pop-up of the first scene.
inline constexpr const char* Opened = "opened";  // 1: the pop-up was offered
inline constexpr const char* PA1 = "PA#1";       // the choice: 0 personalised adverts, 1 not
// The advertising services' own, spelt in the engine layer.
inline constexpr const char* AdsConsentStatus = adsKeys::ConsentStatus;
inline constexpr const char* AdsMediationConsent = adsKeys::MediationConsent;
inline constexpr const char* AdsMatchesPlayed = adsKeys::MatchesPlayed;
inline constexpr const char* AdsLastAdvertTime = adsKeys::LastAdvertTime;
}  // namespace keys

namespace tags {
inline constexpr const char* GameController = "GameController";
inline constexpr const char* Ball = "ball";
inline constexpr const char* PlayerAI = "playerAI";
inline constexpr const char* OpponentAI = "opponentAI";
inline constexpr const char* Player = "Player";      // side 1's discs; also the who-text of side 1
inline constexpr const char* Player2 = "Player_2";   // the second human side's discs
inline constexpr const char* Opponent = "Opponent";  // the computer's discs; who-text of side 2's goals
inline constexpr const char* PlayerGoalTrigger = "playerGoalTrigger";
inline constexpr const char* OpponentGoalTrigger = "opponentGoalTrigger";
inline constexpr const char* GatePost = "gatePost";
inline constexpr const char* PlayerBasketCenter = "PlayerBasketCenter";
inline constexpr const char* PenaltyHelperArrow = "PenaltyHelperArrow";  // the shoot-out's hint beside the keeper
inline constexpr const char* MainCamera = "MainCamera";
inline constexpr const char* MouseHelperBegin = "mouseHelperBegin";
inline constexpr const char* MouseHelperEnd = "mouseHelperEnd";
inline constexpr const char* HelperArrow = "helperArrow";
inline constexpr const char* ShootCircle = "shootCircle";
inline constexpr const char* AimPivot = "aimPivot";
inline constexpr const char* AimArrow = "aimArrow";
inline constexpr const char* AimArrowBody = "aimArrowBody";
}  // namespace tags

}  // namespace discup
