// The end of the match and its end screen: the final whistle, the result and its picture, the win
// reward, the tournament records, and the extra-time and continue buttons.
#include <string>

#include "localization/GameMultiLang.h"
#include "match/GlobalGameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderers.h"
#include "platform/services/Ads.h"
#include "state/Rewards.h"
#include "state/StoredKeys.h"
#include "state/Themes.h"

namespace discup {
namespace {

// The theme whose tournament this match belongs to, or null outside tournaments. A league match
// with a "TournamentType" outside 0..2 counts for the third league.
const Theme* storedTournament(const MatchSetup& setup) {
    switch (setup.tournament) {
        case 1:
            return &kWorldTheme;
        case 2:
            if (const Theme* league = themeOfLeague(setup.tournamentType)) return league;
            return &kWorldCupTowTheme;
        default:
            return nullptr;
    }
}

TournamentRecord recordOf(const Theme& t) {
    return {std::string(keys::TournamentResultPrefix) + t.tournament.suffix,
            std::string(keys::TournamentLevelPrefix) + t.tournament.suffix};
}

}  // namespace

void GlobalGameManager::manageGameFinishState() {
    if (finishStateEntered_) return;
    finishStateEntered_ = true;

    playSfx(finishWistle);
    Log::info("GAME IS FINISHED.");
    setActive(gameStatusPlane, true);

    auto showPicture = [this](std::size_t index) {
        if (statusText && index < statusCaptions.size())
            statusText->text = GameMultiLang::GetTraduction(statusCaptions[index]);
        if (index >= statusModes.size()) return;
        if (auto* r = statusTextureObject->getComponent<MeshRenderer>()) r->material.mainTexture = statusModes[index];
    };
    // Shows `shown`'s continue button (if any) and hides the other three.
    auto showContinueButton = [this](const Theme* shown) {
        for (const Theme& t : kThemes) setActive(continueTournamentBtn(t), &t == shown);
    };
    // The reward and the tournament's record, in one transaction.
    auto tournamentStep = [&](bool won) {
        const Theme* t = storedTournament(match.setup);
        const TournamentRecord record = t ? recordOf(*t) : TournamentRecord{};
        recordMatchResult(*match.setup.store, won, 100, t ? &record : nullptr);
        if (!t) return;
        showContinueButton(t);
        setActive(bntRestart, false);
    };

    if (match.gameMode == 0) {
        if (match.playerGoals > match.goalLimit || match.playerGoals > match.opponentGoals) {
            Log::info("Player 1 is the winner!!");
            showPicture(0);
            tournamentStep(true);
        } else if (match.opponentGoals > match.goalLimit || match.opponentGoals > match.playerGoals) {
            Log::info("CPU is the winner!!");
            showPicture(1);
            tournamentStep(false);
        } else {
            Log::info("(Single Player) We have a Draw!");
            showPicture(4);
            if (const Theme* t = storedTournament(match.setup)) {
                showContinueButton(t);
                setActive(bntRestart, false);
            }
            setActive(BntExtraTime, !match.setup.storedPenalty);
        }
    } else if (match.gameMode == 1) {
        if (match.playerGoals > match.opponentGoals) {
            Log::info("Player 1 is the winner!!");
            showPicture(2);
        } else if (match.playerGoals == match.opponentGoals) {
            Log::info("(Two-Player) We have a Draw!");
            showPicture(4);
        } else {
            Log::info("Player 2 is the winner!!");
            showPicture(3);
        }
        // An online match ends for both players at once: a restart would be a match of this game alone.
        setActive(bntRestart, !match.setup.online);
    }
}

Routine GlobalGameManager::tapManager() {
    if (endTaps_.buttons.empty()) {
        endTaps_.buttons.push_back({"BtnExtraTime", 0.0f, {}, [this] {
                                        if (match.playerGoals != match.opponentGoals) return;
                                        Log::info("(Single Player) We have a Draw!");
                                        // The reloaded scene starts from this score (MatchCarry).
                                        MatchCarry& carry = MatchRecord::carry();
                                        carry.extraTime = true;
                                        carry.extraTimeGoals = {match.playerGoals, match.opponentGoals};
                                        match.exrtatime = true;
                                        match.playerGoalsExtra = match.playerGoals;
                                        match.opponentGoalsExtra = match.opponentGoals;
                                        SceneManager::loadScene(SceneManager::activeSceneName());
                                    }});
        for (const Theme& t : kThemes) {
            endTaps_.buttons.push_back({t.tournament.continueButton, 0.5f,
                                        [this, &t] {
                                            // A drawn tournament match that is not replayed counts as a loss, once.
                                            if (match.playerGoals == match.opponentGoals &&
                                                match.setup.tournament == t.isTournament && !drawRecorded_) {
                                                drawRecorded_ = true;
                                                const TournamentRecord record = recordOf(t);
                                                recordMatchResult(*match.setup.store, false, 0, &record);
                                            }
                                            AdMediation::showInterstitial();
                                        },
                                        [&t] { SceneManager::loadScene(t.tournament.bracketScene); }});
        }
    }
    endTaps_.buttonAnimationSpeed = buttonAnimationSpeed;
    if (!endTaps_.mayHaveTap()) return {};  // no press or release this frame: nothing to find
    endTaps_.tapSfx = tapSfx;
    Routine step = endTaps_.tapManager();
    hit = endTaps_.hitInfo;
    ray = endTaps_.ray;
    return step;
}

Routine GlobalGameManager::animateButton(GameObject& _btn) {
    endTaps_.buttonAnimationSpeed = buttonAnimationSpeed;
    return endTaps_.animateButton(_btn);
}

}  // namespace discup
