/*
 * Runs a knock-out bracket that is rebuilt from the store whenever its scene opens. awake() reads
 * the stage and calls the set-up method for it: stage 0 draws eight teams, and the later stages
 * show the rounds so far and work out the winners of the last one. The player's team takes slot 0
 * in the draw and keeps it in each round it wins, so its match is slot 0 against slot 1. The main
 * button goes through processStart(), which starts that match or ends the tournament. The next
 * opening then goes by the stage and result that the store holds.
 */
#include "screens/TournamentManager.h"

#include <algorithm>

#include "localization/GameMultiLang.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "state/Rewards.h"
#include "state/StoredKeys.h"

namespace discup {
namespace {

constexpr int kPrize = TournamentManager::championPrize;
constexpr glm::vec4 kLoserTint{0.38f, 0.4f, 0.44f, 1.0f};

void tint(GameObject* slot, glm::vec4 colour) {
    if (slot)
        if (auto* r = slot->getComponent<MeshRenderer>()) r->material.color = colour;
}

// Ids in [from, to) other than `except`.
std::vector<int> idsBetween(int from, int to, int except) {
    // A lower end below 0 is raised to 0, and an upper end at or below the lower one gives an
    // empty list, so a pool cut larger than the flags table is not an error here. From 1 to 5
    // except 3 gives 1, 2, 4.
    std::vector<int> ids;
    for (int id = std::max(from, 0); id < to; ++id)
        if (id != except) ids.push_back(id);
    return ids;
}

}  // namespace

// tap_ is declared after canTap and buttonAnimationSpeed, so both already hold their defaults when
// it is built. stage_ refers to the derived class's static field, so writing it here changes the
// value for that whole class.
TournamentManager::TournamentManager(const TournamentMember& m, int& stage)
    : member(m), stage_(stage), tap_(*this, canTap, TapDetection::Release, TapLock::PerInstance, buttonAnimationSpeed) {
    tap_.buttons = {
        {"BtnStart", 0.5f, {}, [this] { processStart(); }},
        {"BtnExit", 0.5f, [this] { resetTournamentSettings(); }, [] { SceneManager::loadScene("Menu"); }},
    };
}

std::string TournamentManager::key(std::string_view prefix) const {
    return std::string(prefix) + std::string(member.suffix);
}
std::string TournamentManager::key(std::string_view prefix, int i) const { return key(prefix) + std::to_string(i); }

void TournamentManager::awake() {
    // The handler was built in the constructor, when tapSfx was still empty, so the sound is
    // handed over here.
    tap_.tapSfx = tapSfx;
    Time::setTimeScale(1.0f);
    Time::setFixedDeltaTime(0.02f);
    stage_ = Prefs::getInt(key(keys::TournamentLevelPrefix));
    switch (stage_) {
        case 0:
            // Old keys must go before the draw. resolveRound() takes a stored winner as proof that
            // a round is already decided, and would carry old results into the new bracket.
            resetTournamentSettings();
            setLevelASettings();
            break;
        case 1:
            setLevelBSettings();
            break;
        case 2:
            setLevelCSettings();
            break;
        case 3:
            setLevelDSettings();
            break;
        default:
            Log::error("Tournament stage " + std::to_string(stage_) + " of " + std::string(member.suffix) +
                       " is outside 0..3; the bracket stays empty");
    }
    canTap = true;
}

void TournamentManager::update() {
    tap_.startTapCheck();
    // The keys stand in for playing a match, and stage 3 has no match left to play.
    if (stage_ >= 0 && stage_ <= 2) {
        if (Input::getKeyDown(Key::W)) AdvanceInTournament(true);
        if (Input::getKeyDown(Key::L)) AdvanceInTournament(false);
    }
    if (Input::getKeyDown(Key::R)) SceneManager::loadScene(SceneManager::activeSceneName());
    // Unlike BtnExit, this leaves the stored keys alone: a bracket at stage 1 to 3 is there again
    // at the next opening, while stage 0 is drawn anew.
    if (Input::getKeyDown(Key::Escape)) SceneManager::loadScene("Menu");
    if (Input::getKeyDown(Key::P)) printTeams();
}

int TournamentManager::poolBound() const {
    const int flags = static_cast<int>(availableFlags.size());
    switch (Prefs::getInt(keys::IsTournament)) {
        case 1:
            return flags - member.worldCupPoolCut;
        case 2:
            return flags - member.leaguePoolCut;
        default:
            return kOtherModePool;
    }
}

// A bad id is logged and shown as team 0, but the stored id is not corrected. With an empty flags
// table the slot keeps its texture. switchOn is for the slots of later rounds, which stay unseen
// until a team reaches them.
void TournamentManager::showTeam(GameObject* slot, int teamId, bool switchOn) {
    if (!slot) return;
    auto* r = slot->getComponent<MeshRenderer>();
    if (!r) return;
    const int flags = static_cast<int>(availableFlags.size());
    if (teamId < 0 || teamId >= flags) {
        Log::error("Team id " + std::to_string(teamId) + " in " + slot->name() +
                   " is outside the flags table; showing team 0");
        teamId = 0;
    }
    if (flags > 0) r->material.mainTexture = availableFlags[static_cast<std::size_t>(teamId)];
    if (switchOn) r->setEnabled(true);
}

int TournamentManager::storedTeam(std::string_view prefix, int i) const { return Prefs::getInt(key(prefix, i)); }

// hideExit is used when the main button itself ends the tournament, after a lost match or after
// the final, so that one button is left.
void TournamentManager::setCaption(const char* key, bool hideExit) {
    if (btnStartText) btnStartText->text = GameMultiLang::GetTraduction(key);
    if (btnStart)
        if (auto* c = btnStart->getComponent<BoxCollider>()) c->setEnabled(true);
    if (hideExit && btnExit) btnExit->setActive(false);
}

// Draws seven opponents for the player and stores all eight ids. Neighbours meet in the first
// round: slots 0 and 1, 2 and 3, 4 and 5, 6 and 7.
void TournamentManager::setLevelASettings() {
    const int flags = static_cast<int>(availableFlags.size());
    MaxTeams = poolBound();
    int p = Prefs::getInt(keys::PlayerFlag, 0);
    if (p < 0 || p >= flags) {
        Log::error("Stored team id " + std::to_string(p) + " is outside the flags table; the player plays with team 0");
        p = 0;
    }
    list.assign(static_cast<std::size_t>(Lenght), 0);
    list[0] = p;

    // The usual draw: ids 1 .. MaxTeams − 1, drawn again while already taken. It needs seven free
    // ids; a smaller pool draws from every flag instead, and repeats teams only when even that
    // holds fewer than seven.
    const int bound = std::min(MaxTeams, flags);
    std::vector<int> pool = idsBetween(1, bound, p);
    // With 32 flags, a bound of 14 and player team 3, the pool is 1 to 13 without 3, twelve ids,
    // which is enough. With a bound of 8 it is 1 to 7 without 3, only six, so the fallback is
    // taken.
    const bool usual = static_cast<int>(pool.size()) >= Lenght - 1;
    if (!usual) {
        pool = idsBetween(0, flags, p);
        Log::error("Tournament " + std::string(member.suffix) + ": the team pool below " + std::to_string(MaxTeams) +
                   " is too small for " + std::to_string(Lenght - 1) + " different opponents; drawing from all " +
                   std::to_string(flags) + " flags");
    }
    std::vector<int> left = pool;
    for (int i = 1; i < Lenght; ++i) {
        if (usual) {
            // The size check above is what lets this loop end: at most six opponents are taken
            // when the last one is drawn, and the pool has at least seven. The zeros in the
            // unfilled places of list block nothing, because 0 is outside the range drawn from.
            do Rand = Random::range(1, bound);
            while (std::find(list.begin(), list.end(), Rand) != list.end());
        } else {
            // An id leaves the list once drawn, so repeats start only after a full pass. With five
            // flags and player team 2 the pool is 0, 1, 3, 4: four draws empty it, and the refill
            // serves the other three.
            if (left.empty()) left = pool;
            // Still empty after the refill means there is no id besides the player's, so the
            // opponents get that one too.
            if (left.empty()) {
                Rand = p;
            } else {
                const auto at = static_cast<std::size_t>(Random::range(0, static_cast<int>(left.size())));
                Rand = left[at];
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        list[static_cast<std::size_t>(i)] = Rand;
    }
    for (int i = 0; i < Lenght; ++i) {
        showTeam(LevelATeams[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(i)], false);
        Prefs::setInt(key(keys::TournamentTeamsPrefix, i), list[static_cast<std::size_t>(i)]);
    }
    setCaption("bracket.start", false);
}

void TournamentManager::showRoundA() {
    for (int i = 0; i < 8; ++i)
        showTeam(LevelATeams[static_cast<std::size_t>(i)], storedTeam(keys::TournamentTeamsPrefix, i), false);
}
void TournamentManager::showRoundB() {
    for (int i = 0; i < 4; ++i)
        showTeam(LevelBTeams[static_cast<std::size_t>(i)], storedTeam(keys::WinnersLevelAPrefix, i), true);
}
void TournamentManager::showFinal() {
    for (int i = 0; i < 2; ++i)
        showTeam(LevelCTeams[static_cast<std::size_t>(i)], storedTeam(keys::WinnersLevelBPrefix, i), true);
}

// Pair i is made of slots 2i and 2i + 1 of the round before, and a result of 1 means the first of
// them won. With result 0, pair 1 sends the team of slot 3 to winner slot 1. The winners are
// worked out again on each opening, but from stored results, so the bracket comes out the same.
void TournamentManager::resolveRound(std::string_view resultPrefix, std::string_view fromPrefix,
                                     std::string_view winnerPrefix, std::span<GameObject* const> winnerSlots) {
    const int pairs = static_cast<int>(winnerSlots.size());
    // The winner key of pair 0 marks the round as decided; it is first written in the loop below,
    // after the results. Without this test each reload would flip the coins again and change the
    // opponents.
    if (!Prefs::hasKey(key(winnerPrefix, 0))) {
        // This key has room for one result, so it is copied to pair 0 of the round, the player's
        // pair. dimLosers() needs the copy at later stages, when the key holds a newer match.
        Prefs::setInt(key(resultPrefix, 0), Prefs::getInt(key(keys::TournamentResultPrefix)));
        for (int i = 1; i < pairs; ++i) Prefs::setInt(key(resultPrefix, i), Random::range(0.0f, 1.0f) >= 0.5f ? 1 : 0);
    }
    for (int i = 0; i < pairs; ++i) {
        const int winner = Prefs::getInt(key(resultPrefix, i)) == 1 ? storedTeam(fromPrefix, 2 * i)
                                                                    : storedTeam(fromPrefix, 2 * i + 1);
        Prefs::setInt(key(winnerPrefix, i), winner);
        showTeam(winnerSlots[static_cast<std::size_t>(i)], winner, true);
    }
}

// Steps through the slots two at a time, so i / 2 is the pair. At i = 2 the result of pair 1 is
// read: 1 tints slot 3, anything else tints slot 2.
void TournamentManager::dimLosers(std::string_view resultPrefix, std::span<GameObject* const> slots) {
    for (std::size_t i = 0; i + 1 < slots.size(); i += 2) {
        const bool firstWon = Prefs::getInt(key(resultPrefix, static_cast<int>(i / 2))) == 1;
        tint(slots[firstWon ? i + 1 : i], kLoserTint);
    }
}

void TournamentManager::setLevelBSettings() {
    showRoundA();
    // On the first opening at this stage this call writes the results that dimLosers() reads, so
    // it has to come first.
    resolveRound(keys::MatchResultsLevelAPrefix, keys::TournamentTeamsPrefix, keys::WinnersLevelAPrefix, LevelBTeams);
    dimLosers(keys::MatchResultsLevelAPrefix, LevelATeams);
    const bool won = Prefs::getInt(key(keys::TournamentResultPrefix)) == 1;
    setCaption(won ? "bracket.continue" : "bracket.exit", !won);
}

void TournamentManager::setLevelCSettings() {
    showRoundA();
    showRoundB();
    resolveRound(keys::MatchResultsLevelBPrefix, keys::WinnersLevelAPrefix, keys::WinnersLevelBPrefix, LevelCTeams);
    dimLosers(keys::MatchResultsLevelAPrefix, LevelATeams);
    dimLosers(keys::MatchResultsLevelBPrefix, LevelBTeams);
    const bool won = Prefs::getInt(key(keys::TournamentResultPrefix)) == 1;
    setCaption(won ? "bracket.continue" : "bracket.exit", !won);
}

void TournamentManager::setLevelDSettings() {
    showRoundA();
    showRoundB();
    showFinal();
    const bool won = Prefs::getInt(key(keys::TournamentResultPrefix)) == 1;
    // The final has no result key of its own, so the tournament's latest result decides it.
    // Finalist 0 is the player's team; after a loss finalist 1 is shown as champion and slot 0 is
    // greyed out below.
    showTeam(LevelDTeams, storedTeam(keys::WinnersLevelBPrefix, won ? 0 : 1), true);
    dimLosers(keys::MatchResultsLevelAPrefix, LevelATeams);
    dimLosers(keys::MatchResultsLevelBPrefix, LevelBTeams);
    tint(LevelCTeams[won ? 1 : 0], kLoserTint);
    setCaption(won ? "bracket.finish" : "bracket.ohNo", true);
}

void TournamentManager::processStart() {
    // Any result other than a win counts as out, as the caption shows.
    const bool won = Prefs::getInt(key(keys::TournamentResultPrefix)) == 1;
    // PlayerFlag carries no tournament suffix, so it may have changed since the draw. It is set
    // again from slot 0, together with the opponent from slot 1.
    auto playMatch = [this](std::string_view prefix) {
        Prefs::setInt(keys::PlayerFlag, storedTeam(prefix, 0));
        Prefs::setInt(keys::OpponentFlag, storedTeam(prefix, 1));
        Prefs::setInt(keys::GameMode, 0);
        SceneManager::loadScene(std::string(member.matchScene));
    };
    if (stage_ == 0) {
        playMatch(keys::TournamentTeamsPrefix);
    } else if (stage_ >= 1 && stage_ <= 3 && !won) {
        // Without the reset the lost bracket would come back at the next opening.
        resetTournamentSettings();
        SceneManager::loadScene("Menu");
    } else if (stage_ == 1) {
        playMatch(keys::WinnersLevelAPrefix);
    } else if (stage_ == 2) {
        playMatch(keys::WinnersLevelBPrefix);
    } else if (stage_ == 3) {
        // The prize is passed only here, at stage 3 with a won final. Paying and clearing share
        // one call, so the stored win goes as its coins are paid.
        resetTournamentSettings(kPrize);
        SceneManager::loadScene("Menu");
    }
}

// The list has to name each key that the set-up methods write: 2 for stage and result, 8 teams, 8
// for round A and 4 for round B, 22 in all. A first winner key left out would make the next
// tournament skip its coin flips.
void TournamentManager::resetTournamentSettings(int prize) {
    const TournamentRecord record{key(keys::TournamentResultPrefix), key(keys::TournamentLevelPrefix)};
    std::vector<std::string> stored = {record.levelKey, record.resultKey};
    for (int i = 0; i < 8; ++i) stored.push_back(key(keys::TournamentTeamsPrefix, i));
    for (int i = 0; i < 4; ++i) {
        stored.push_back(key(keys::MatchResultsLevelAPrefix, i));
        stored.push_back(key(keys::WinnersLevelAPrefix, i));
    }
    for (int i = 0; i < 2; ++i) {
        stored.push_back(key(keys::MatchResultsLevelBPrefix, i));
        stored.push_back(key(keys::WinnersLevelBPrefix, i));
    }
    endTournament(record, prize, stored);
}

void TournamentManager::AdvanceInTournament(bool won) {
    const TournamentRecord record{key(keys::TournamentResultPrefix), key(keys::TournamentLevelPrefix)};
    // Without a store nothing is recorded, and the reload shows the same stage. Otherwise the
    // reload makes awake() read the stage again and build its bracket.
    if (PrefsStore* store = Prefs::store()) recordMatchResult(*store, won, 0, &record);
    SceneManager::loadScene(SceneManager::activeSceneName());
}

void TournamentManager::printTeams() {
    for (int i = 0; i < 8; ++i)
        Log::info("Team " + std::to_string(i) +
                  " Flag Index = " + std::to_string(storedTeam(keys::TournamentTeamsPrefix, i)));
    for (int i = 0; i < 4; ++i)
        Log::info("Winners A " + std::to_string(i) +
                  " Flag Index = " + std::to_string(storedTeam(keys::WinnersLevelAPrefix, i)));
    for (int i = 0; i < 2; ++i)
        Log::info("Winners B " + std::to_string(i) +
                  " Flag Index = " + std::to_string(storedTeam(keys::WinnersLevelBPrefix, i)));
}

}  // namespace discup
