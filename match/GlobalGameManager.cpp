#include "match/GlobalGameManager.h"

#include <cmath>
#include <cstdio>

#include "localization/GameMultiLang.h"
#include "penalty/PenaltyController.h"
#include "pitch/playerController.h"
#include "platform/core/Assert.h"
#include "platform/core/Easing.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderers.h"
#include "platform/store/Prefs.h"
#include "state/PitchRules.h"
#include "state/StoredKeys.h"
#include "state/Themes.h"
#include "teams/FormationManager.h"
#include "teams/OpponentAI.h"
#include "teams/PlayerAI.h"
#include "teams/TeamsManager.h"

namespace discup {

namespace {

// Scene the stored penalty choice names, or "" when it names none.
std::string namedPenaltyScene() {
    const Theme* t = themeOfPenalty(Prefs::getInt(keys::PenaltyMode), Prefs::getInt(keys::PenaltyModeLeague));
    return t ? t->match.penaltyScene : "";
}

// The short texts here are compared in place.
bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Written only when it differs.
void setText(TextLabel* label, const std::string& text) {
    if (label && !sameText(label->text, text)) label->text = text;
}

const AudioClip& pick(const std::vector<AudioClip>& clips) {
    static const AudioClip none;
    if (clips.empty()) return none;
    return clips[static_cast<std::size_t>(Random::range(0, static_cast<int>(clips.size())))];
}

}  // namespace

// ---- Set-up ----

void GlobalGameManager::awake() {
    audio_ = gameObject().getComponent<AudioSource>();

    Time::setTimeScale(1.0f);
    Time::setFixedDeltaTime(0.02f);

    goalHappened = shootHappened = gameIsFinished = false;
    playerGoals = opponentGoals = 0;
    round = 1;
    seconds = minutes = 0;
    canPlayCrowdChants = true;
    playerShootToGate = opponentPasses = playerPasses = 0;
    playerShoots = opponentShoots = opponentShootToGate = 0;

    storedPenalty_ = Prefs::getInt(keys::IsPenalty) == 1;
    isPenaltyKick = storedPenalty_;
    if (const std::string named = namedPenaltyScene(); !named.empty() && named == SceneManager::activeSceneName())
        isPenaltyKick = true;

    setDestinationForPenaltyMode();

    p1ShootTime = baseShootTime + TeamsManager::getTeamSettings(Prefs::getInt(keys::PlayerFlag)).time;
    p2ShootTime = baseShootTime + TeamsManager::getTeamSettings(Prefs::getInt(keys::Player2Flag)).time;
    Log::info("P1 shoot time: " + formatNumber(p1ShootTime) + " // P2 shoot time: " + formatNumber(p2ShootTime));

    setActive(gameStatusPlane, false);
    for (const Theme& t : kThemes) setActive(continueTournamentBtn(t), false);
    const int tournament = Prefs::getInt(keys::IsTournament);
    if (tournament == 1 || tournament == 2) {
        setActive(bntRestart, false);
        for (const Theme& t : kThemes)
            if (GameObject* b = continueTournamentBtn(t)) b->transform().setPosition({10.262f, -8.9f, -4.0f});
    } else {
        setActive(bntRestart, true);
    }

    switch (Prefs::getInt(keys::GameTime)) {
        case 0:
            gameTimer = 180.0f;
            break;
        case 1:
            gameTimer = 300.0f;
            break;
        case 2:
            gameTimer = 480.0f;
            break;
        default:
            break;  // keeps the previous match's length
    }

    if (!isPenaltyKick) {
        DISCUP_ASSERT(p1TimeBar && p2TimeBar, "a match scene sets both shot-clock bars");
        p1TimeBarInitScale = p1TimeBarCurrentScale = p1TimeBar->transform().localScale().x;
        p2TimeBarInitScale = p2TimeBarCurrentScale = p2TimeBar->transform().localScale().x;
        p1TimeBar->transform().setLocalScale(glm::vec3(1.0f));
        p2TimeBar->transform().setLocalScale(glm::vec3(1.0f));
    }

    gameMode = Prefs::hasKey(keys::GameMode) ? Prefs::getInt(keys::GameMode) : 0;

    playerAIController = scene().findWithTag(tags::PlayerAI);
    opponentAIController = scene().findWithTag(tags::OpponentAI);
    ball = scene().findWithTag(tags::Ball);
    ballStartingPosition = {PitchRules::kickOffSpot.x, PitchRules::kickOffSpot.y, -0.7f};

    manageGameModes();
    canTap = true;
}

GameObject*& GlobalGameManager::continueTournamentBtn(const Theme& theme) {
    static constexpr GameObject* GlobalGameManager::*kButtons[] = {
        &GlobalGameManager::continueTournamentBtnLeagueegypt, &GlobalGameManager::continueTournamentBtnLeagueMexico,
        &GlobalGameManager::continueTournamentBtnLeagueWorldCupTow, &GlobalGameManager::continueTournamentBtnWorld};
    static_assert(std::size(kButtons) == kThemes.size());
    return this->*kButtons[themeIndex(theme)];
}

void GlobalGameManager::manageGameModes() {
    if (gameMode == 1) {
        cpuTeam = scene().findAllWithTag(tags::Opponent);
        for (GameObject* disc : cpuTeam) disc->setActive(false);
        setActive(opponentAIController, false);
    } else if (gameMode == 0) {
        player2Team = scene().findAllWithTag(tags::Player2);
        for (GameObject* disc : player2Team) disc->setActive(false);
        if (!isPenaltyKick) setActive(p2FormationButton, false);
    }
}

void GlobalGameManager::start() { startRoutine(firstFrame()); }

Routine GlobalGameManager::firstFrame() {
    roundTurnManager();
    co_await waitSeconds(1.5f);
    playSfx(startWistle);
}

void GlobalGameManager::setDestinationForPenaltyMode() {
    if (round % 2 == 1) {
        playerDestination = penaltyKickStartPosition;
        AIDestination = penaltyKickGKPosition;
    } else {
        playerDestination = penaltyKickGKPosition;
        AIDestination = penaltyKickStartPosition;
    }
    Log::info("playerDestination: " + formatVector(playerDestination) +
              " - & AIDestination: " + formatVector(AIDestination));
}

// ---- Clocks and rounds ----

void GlobalGameManager::update() {
    if (canTap) startRoutine(tapManager());
    if (!gameIsFinished) {
        manageGameStatus();
        if (!isPenaltyKick) updateTimeBars();
    }
    if (canPlayCrowdChants) startRoutine(playCrowdChants());  // no routine made on the frames it would skip
}

void GlobalGameManager::manageGameStatus() {
    // A frame past the end (only at a time scale above 1) still reads 00 : 00 and ends the match.
    const int remaining = std::max(0, static_cast<int>(std::ceil(gameTimer - Time::timeSinceLevelLoad())));
    seconds = remaining % 60;
    minutes = remaining / 60;
    if (isPenaltyKick) {
        seconds = 0;
        minutes = 90;
    } else if (minutes == 0 && seconds == 0) {
        gameIsFinished = true;
        manageGameFinishState();
    }

    // Formatted only when the shown second changes.
    if (remainingTime.empty() || minutes != shownMinutes_ || seconds != shownSeconds_) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d : %02d", minutes, seconds);
        remainingTime = text;
        shownMinutes_ = minutes;
        shownSeconds_ = seconds;
    }
    setText(timeText, remainingTime);

    // Scores as text, written again only when a score changes.
    auto score = [](ShownScore& cache, int goals) -> const std::string& {
        if (goals != cache.goals) {
            cache.text = std::to_string(goals);
            cache.goals = goals;
        }
        return cache.text;
    };
    if (exrtatime) {
        setText(playerGoalsText, score(shownScores_[0], playerGoalsExtra));
        setText(opponentGoalsText, score(shownScores_[1], opponentGoalsExtra));
        exrtatime = false;
        playerGoals = playerGoalsExtra;
        opponentGoals = opponentGoalsExtra;
    } else {
        setText(playerGoalsText, score(shownScores_[0], playerGoals));
        setText(opponentGoalsText, score(shownScores_[1], opponentGoals));
    }

    // The names in the chosen language where the table has them ("name.Player_1"), looked up
    // again only when a name changed or the language table was loaded again.
    auto shown = [](ShownName& cache, const std::string& name) -> const std::string& {
        if (!sameText(name, cache.name) || GameMultiLang::tableVersion() != cache.table) {
            cache.shown = GameMultiLang::GetTraductionOr("name." + name, name);
            cache.name = name;
            cache.table = GameMultiLang::tableVersion();  // after the look-up, which may load the table
        }
        return cache.shown;
    };
    if (gameMode == 0) {
        setText(playerOneName, shown(shownNames_[0], player1Name));
        setText(playerTwoName, shown(shownNames_[1], cpuName));
    } else if (gameMode == 1) {
        setText(playerOneName, shown(shownNames_[0], player1Name));
        setText(playerTwoName, shown(shownNames_[1], player2Name));
    }
}

void GlobalGameManager::updateTimeBars() {
    if (gameIsFinished || goalHappened || shootHappened) return;
    if (p1TimeBarCurrentScale <= 0.0f) {
        p1TimeBarCurrentScale = 0.0f;
        setNewRound(1);
        return;
    }
    if (p2TimeBarCurrentScale <= 0.0f) {
        p2TimeBarCurrentScale = 0.0f;
        setNewRound(2);
        return;
    }
    DISCUP_ASSERT(p1TimeBar && p2TimeBar, "a match scene sets both shot-clock bars");
    const float dt = Time::deltaTime();
    if (playersTurn) {
        p1TimeBarCurrentScale -= dt / p1ShootTime;
        const glm::vec3 s = p1TimeBar->transform().localScale();
        p1TimeBar->transform().setLocalScale({p1TimeBarCurrentScale, s.y, s.z});
        fillTimeBar(2);
    } else {
        p2TimeBarCurrentScale -= dt / p2ShootTime;
        const glm::vec3 s = p2TimeBar->transform().localScale();
        p2TimeBar->transform().setLocalScale({p2TimeBarCurrentScale, s.y, s.z});
        fillTimeBar(1);
    }
}

void GlobalGameManager::fillTimeBar(int side) {
    if (side == 1) {
        p1TimeBarCurrentScale = p1TimeBarInitScale;
        if (p1TimeBar) p1TimeBar->transform().setLocalScale(glm::vec3(1.0f));
    } else {
        p2TimeBarCurrentScale = p2TimeBarInitScale;
        if (p2TimeBar) p2TimeBar->transform().setLocalScale(glm::vec3(1.0f));
    }
}

void GlobalGameManager::setNewRound(int side) {
    if (side == 2)
        round = 1;
    else if (side == 1)
        round = 2;
    roundTurnManager();
}

void GlobalGameManager::roundTurnManager() {
    if (gameIsFinished || goalHappened) return;
    shootHappened = false;
    if (!isPenaltyKick) {
        fillTimeBar(1);
        fillTimeBar(2);
    }
    const int p = round % 2;
    playersTurn = p == 1;
    opponentsTurn = !playersTurn;
    playerController::canShoot = playersTurn;
    OpponentAI::opponentCanShoot = opponentsTurn;
    if (gameMode == 1) playerController::canShoot = true;
}

Routine GlobalGameManager::playCrowdChants() {
    if (!canPlayCrowdChants) co_return;
    canPlayCrowdChants = false;
    if (audio_) audio_->playOneShot(pick(crowdChants), 1.0f);
    co_await waitSeconds(static_cast<float>(Random::range(15, 35)));
    canPlayCrowdChants = true;
}

void GlobalGameManager::playSfx(const AudioClip& clip) {
    if (!audio_) return;
    audio_->clip = clip;
    if (!audio_->isPlaying()) audio_->play();
}

// ---- Shot and goal aftermath ----

TrailRenderer* GlobalGameManager::resetBall(const glm::vec3& at) {
    if (!ball) return nullptr;
    TrailRenderer* trail = ball->getComponent<TrailRenderer>();
    if (trail) trail->setEnabled(false);
    if (auto* body = ball->getComponent<Rigidbody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    ball->transform().setPosition(at);
    return trail;
}

void GlobalGameManager::recordPenaltyKick(const std::string& who, int result) {
    if (auto* penalty = gameObject().getComponent<PenaltyController>())
        startRoutine(penalty->updateResultArray(who, result));
}

void GlobalGameManager::walkToPenaltySpots(bool side2) {
    startRoutine(PlayerAI::goToPosition(PlayerAI::playerTeam, playerDestination, 1.0f));
    if (side2) startRoutine(OpponentAI::goToPosition(OpponentAI::myTeam, AIDestination, 1.0f));
}

Routine GlobalGameManager::managePostShoot(std::string who) {
    shootHappened = true;
    // A penalty kick has one outcome: a goal seen in the frame the watch ends keeps it (PenaltyController).
    if (auto* kick = isPenaltyKick ? gameObject().getComponent<PenaltyController>() : nullptr) kick->kickTaken();
    timeStepToAdvanceRound = storedPenalty_ ? 2.0f : 1.1f;
    float t = 0.0f;
    while (t < timeStepToAdvanceRound) {
        t += Time::deltaTime();
        if (goalHappened) co_return;
        co_await nextFrame();
    }
    if (auto* kick = isPenaltyKick ? gameObject().getComponent<PenaltyController>() : nullptr;
        kick && !kick->decideKick(who))
        co_return;

    round = who == tags::Player ? 2 : 1;

    if (isPenaltyKick) {
        recordPenaltyKick(who, 0);
        setDestinationForPenaltyMode();
        walkToPenaltySpots(gameMode != 1);
        resetBall(penaltyKickBallPosition);
    }

    co_await waitSeconds(0.5f);
    roundTurnManager();
}

Routine GlobalGameManager::managePostGoal(std::string who) {
    if (goalHappened) co_return;
    // A penalty goal counts only for the kick in play, once (a ball in after the miss was called does not).
    if (auto* kick = isPenaltyKick ? gameObject().getComponent<PenaltyController>() : nullptr;
        kick && !kick->decideKick(who))
        co_return;
    goalHappened = true;
    shootHappened = false;

    if (who == tags::Player) {
        ++playerGoals;
        round = 2;
    } else if (who == tags::Opponent) {
        ++opponentGoals;
        round = 1;
    }

    playSfx(pick(goalSfx));
    if (audio_) audio_->playOneShot(pick(goalHappenedSfx), 1.0f);

    GameObject* banner = nullptr;
    if (goalPlane)
        banner = &scene().instantiate(goalPlane, {30.0f, 0.0f, -2.0f}, Transform::fromEuler({0.0f, 180.0f, 0.0f}));
    constexpr float slideSpeed = 2.0f;
    float t = 0.0f;
    do {
        t += Time::deltaTime() * slideSpeed;
        if (banner) banner->transform().setPosition({30.0f * (1.0f - smoothStep(t)), 0.0f, -2.0f});
        co_await nextFrame();
    } while (t < 1.0f);
    co_await waitSeconds(0.75f);
    float t2 = 0.0f;
    do {
        t2 += Time::deltaTime() * slideSpeed;
        if (banner) banner->transform().setPosition({-30.0f * smoothStep(t2), 0.0f, -2.0f});
        co_await nextFrame();
    } while (t2 < 1.0f);
    if (banner) scene().destroy(*banner, 1.5f);

    if (isPenaltyKick) {
        setDestinationForPenaltyMode();
        recordPenaltyKick(who, 1);
        walkToPenaltySpots(gameMode != 1);
    } else {
        startRoutine(PlayerAI::changeFormation(PlayerAI::playerTeam, PlayerAI::storedFormation(keys::PlayerFormation),
                                               0.6f, +1));
        if (gameMode != 1 && opponentAIController)
            if (auto* ai = opponentAIController->getComponent<OpponentAI>())
                startRoutine(ai->changeFormation(Random::range(0, FormationManager::formations), 0.6f));
    }
    // Side 2's human player lines up again, also after a penalty goal.
    if (gameMode == 1)
        startRoutine(PlayerAI::changeFormation(PlayerAI::player2Team, PlayerAI::storedFormation(keys::Player2Formation),
                                               0.6f, -1));

    TrailRenderer* trail = resetBall(isPenaltyKick ? penaltyKickBallPosition : ballStartingPosition);

    co_await waitSeconds(1.0f);
    if (trail) {
        trail->clear();
        trail->setEnabled(true);
    }
    co_await waitSeconds(2.0f);

    if (playerGoals > goalLimit || opponentGoals > goalLimit) {
        gameIsFinished = true;
        manageGameFinishState();
    } else {
        goalHappened = false;
        roundTurnManager();
        playSfx(startWistle);
    }
}

}  // namespace discup
