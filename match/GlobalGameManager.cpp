/*
 * Runs a match from set-up to the hand-over of each move. awake() prepares the clocks, bars,
 * buttons and disc sets; update() then ticks the match clock and drains the moving side's shot
 * clock. Code that passes the move writes match.round first and then calls roundTurnManager(),
 * which derives the turn flags from its parity. managePostShoot() and managePostGoal() are
 * routines that can overlap: shootHappened and goalHappened hold the shot clocks meanwhile, and
 * goalHappened makes the shot routine leave the move to the goal routine.
 */
#include "match/GlobalGameManager.h"

#include <cmath>
#include <cstdio>

#include "computer/OpponentAI.h"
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
#include "state/PitchRules.h"
#include "state/StoredKeys.h"
#include "state/Themes.h"
#include "teams/FormationManager.h"
#include "teams/PlayerAI.h"
#include "teams/TeamsManager.h"

namespace discup {

namespace {

// The short texts here are compared in place.
bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Written only when it differs.
void setText(TextLabel* label, const std::string& text) {
    if (!sameText(label->text, text)) label->text = text;
}

// The result is a reference, so an empty list yields a static silent clip that outlives the call.
// Random::range leaves out its upper bound, which keeps the index below size().
const AudioClip& pick(const std::vector<AudioClip>& clips) {
    static const AudioClip none;
    if (clips.empty()) return none;
    return clips[static_cast<std::size_t>(Random::range(0, static_cast<int>(clips.size())))];
}

}  // namespace

// ---- Set-up ----

void GlobalGameManager::awake() {
    audio_ = gameObject().getComponent<AudioSource>();
    DISCUP_ASSERT(match.setup.store, "a match scene hands its match a set-up with a store (MatchSetup)");
    DISCUP_ASSERT(
        gameStatusPlane && statusTextureObject && BntExtraTime && bntRestart,
        "a match scene sets the end screen (GameStatusPlane, StatusTexture, BtnExtraTime, RestartBtnSummary)");
    for (const Theme& t : kThemes)
        DISCUP_ASSERT(continueTournamentBtn(t), "a match scene sets every theme's continue button");
    DISCUP_ASSERT(timeText && playerGoalsText && opponentGoalsText && playerOneName && playerTwoName,
                  "a match scene sets the clock, score and name labels");
    MatchRecord::open(match);

    Time::setTimeScale(1.0f);
    Time::setFixedDeltaTime(0.02f);

    seconds = minutes = 0;
    canPlayCrowdChants = true;
    // Depends on match.round alone, so it can run before the discs and controllers are looked up.
    setDestinationForPenaltyMode();

    // Seconds per move: a base of 15 and a team bonus of 3 would give 18. updateTimeBars() divides
    // by the sum, so it must stay above 0.
    p1ShootTime = match.baseShootTime + TeamsManager::getTeamSettings(match.setup.ratedTeam(Side::One)).time;
    p2ShootTime = match.baseShootTime + TeamsManager::getTeamSettings(match.setup.ratedTeam(Side::Two)).time;
    Log::info("P1 shoot time: " + formatNumber(p1ShootTime) + " // P2 shoot time: " + formatNumber(p2ShootTime));

    setActive(gameStatusPlane, false);
    for (const Theme& t : kThemes) setActive(continueTournamentBtn(t), false);
    if (match.setup.isTournament()) {
        setActive(bntRestart, false);
        for (const Theme& t : kThemes)
            if (GameObject* b = continueTournamentBtn(t)) b->transform().setPosition({10.262f, -8.9f, -4.0f});
    } else {
        setActive(bntRestart, true);
    }

    if (!match.isPenaltyKick) {
        DISCUP_ASSERT(p1TimeBar && p2TimeBar, "a match scene sets both shot-clock bars");
        // Read before the bars are set to 1: the x scale found here is the full charge that
        // fillTimeBar() restores. Starting from 1, a bar lasts exactly its side's shoot time.
        p1TimeBarInitScale = p1TimeBarCurrentScale = p1TimeBar->transform().localScale().x;
        p2TimeBarInitScale = p2TimeBarCurrentScale = p2TimeBar->transform().localScale().x;
        p1TimeBar->transform().setLocalScale(glm::vec3(1.0f));
        p2TimeBar->transform().setLocalScale(glm::vec3(1.0f));
    }

    playerAIController = scene().findWithTag(tags::PlayerAI);
    opponentAIController = scene().findWithTag(tags::OpponentAI);
    lineUp_ = playerAIController ? playerAIController->getComponent<PlayerAI>() : nullptr;
    computer_ = opponentAIController ? opponentAIController->getComponent<OpponentAI>() : nullptr;
    DISCUP_ASSERT(lineUp_ && computer_,
                  "a match scene has the line-up (playerAI) and the computer's side (opponentAI)");
    ball = scene().findWithTag(tags::Ball);
    DISCUP_ASSERT(ball, "a match scene has a ball (tag \"ball\")");
    ballStartingPosition = {PitchRules::kickOffSpot.x, PitchRules::kickOffSpot.y, -0.7f};

    // Comes after the look-ups above, because in mode 1 it switches off the opponentAI object
    // whose component computer_ has just been fetched.
    manageGameModes();
    canTap = true;
}

void GlobalGameManager::onDestroy() { MatchRecord::close(match); }

// Returns a reference to the member pointer, so the scene builder can assign a button through it.
// The table must follow the order of kThemes; the static_assert compares only the number of
// entries, so a reordered theme list needs the same change here.
GameObject*& GlobalGameManager::continueTournamentBtn(const Theme& theme) {
    static constexpr GameObject* GlobalGameManager::*kButtons[] = {
        &GlobalGameManager::continueTournamentBtnLeagueegypt, &GlobalGameManager::continueTournamentBtnLeagueMexico,
        &GlobalGameManager::continueTournamentBtnLeagueWorldCupTow, &GlobalGameManager::continueTournamentBtnWorld};
    static_assert(std::size(kButtons) == kThemes.size());
    return this->*kButtons[themeIndex(theme)];
}

// Mode 1 hides the computer's discs and controller, mode 0 the second human's discs. The discs are
// kept in cpuTeam or player2Team; any other mode hides nothing.
void GlobalGameManager::manageGameModes() {
    if (match.gameMode == 1) {
        cpuTeam = scene().findAllWithTag(tags::Opponent);
        for (GameObject* disc : cpuTeam) disc->setActive(false);
        setActive(opponentAIController, false);
    } else if (match.gameMode == 0) {
        player2Team = scene().findAllWithTag(tags::Player2);
        for (GameObject* disc : player2Team) disc->setActive(false);
        if (!match.isPenaltyKick) setActive(p2FormationButton, false);
    }
}

void GlobalGameManager::start() { startRoutine(firstFrame()); }

Routine GlobalGameManager::firstFrame() {
    roundTurnManager();
    co_await waitSeconds(1.5f);
    playSfx(startWistle);
}

// An odd round sends side 1 to the kicker's spot and side 2 to the keeper's, an even one the
// reverse. roundTurnManager() uses the same parity, so round has to be updated before this is
// called for the next kick.
void GlobalGameManager::setDestinationForPenaltyMode() {
    if (match.round % 2 == 1) {
        match.playerDestination = match.penaltyKickStartPosition;
        match.AIDestination = match.penaltyKickGKPosition;
    } else {
        match.playerDestination = match.penaltyKickGKPosition;
        match.AIDestination = match.penaltyKickStartPosition;
    }
    Log::info("playerDestination: " + formatVector(match.playerDestination) +
              " - & AIDestination: " + formatVector(match.AIDestination));
}

// ---- Clocks and rounds ----

void GlobalGameManager::update() {
    if (canTap) startRoutine(tapManager());
    if (!match.gameIsFinished) {
        manageGameStatus();
        if (!match.isPenaltyKick) updateTimeBars();
    }
    if (canPlayCrowdChants) startRoutine(playCrowdChants());  // no routine made on the frames it would skip
}

void GlobalGameManager::manageGameStatus() {
    // A frame past the end (only at a time scale above 1) still reads 00 : 00 and ends the match.
    const int remaining = std::max(0, static_cast<int>(std::ceil(match.gameTimer - Time::timeSinceLevelLoad())));
    // The ceil counts a started second as whole: with gameTimer 90 and 24.5 s played, 65.5 becomes
    // 66 and shows as 01 : 06. Zero is thus reached only when the full time has passed.
    seconds = remaining % 60;
    minutes = remaining / 60;
    // A shoot-out shows a fixed 90 : 00, so the clock cannot end it here. With followsHost set,
    // reaching zero does not end the match here either.
    if (match.isPenaltyKick) {
        seconds = 0;
        minutes = 90;
    } else if (minutes == 0 && seconds == 0 && !match.setup.followsHost) {
        match.gameIsFinished = true;
        manageGameFinishState();
    }

    // The labels are this manager's alone: each is formatted and written only when what it shows
    // changed (the clock once a second, a score at a goal, a name when it or the language did).
    if (remainingTime.empty() || minutes != shownMinutes_ || seconds != shownSeconds_) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d : %02d", minutes, seconds);
        remainingTime = text;
        shownMinutes_ = minutes;
        shownSeconds_ = seconds;
        setText(timeText, remainingTime);
    }
    showScoresAndNames();
}

void GlobalGameManager::showScoresAndNames() {
    auto score = [](TextLabel* label, ShownScore& cache, int goals) {
        // The cache starts at -1, so a score of 0 is also written on the first pass.
        if (goals == cache.goals) return;
        cache.text = std::to_string(goals);
        cache.goals = goals;
        setText(label, cache.text);
    };
    // The flag lasts for one pass: the carried goals are shown and copied over the live counters,
    // and later passes read those. A match carried over at 2 : 2 therefore goes on from 2 : 2
    // instead of 0 : 0.
    if (match.exrtatime) {
        score(playerGoalsText, shownScores_[0], match.playerGoalsExtra);
        score(opponentGoalsText, shownScores_[1], match.opponentGoalsExtra);
        match.exrtatime = false;
        match.playerGoals = match.playerGoalsExtra;
        match.opponentGoals = match.opponentGoalsExtra;
    } else {
        score(playerGoalsText, shownScores_[0], match.playerGoals);
        score(opponentGoalsText, shownScores_[1], match.opponentGoals);
    }

    // The names in the chosen language where the table has them ("name.Player_1").
    auto shown = [](TextLabel* label, ShownName& cache, const std::string& name) {
        if (sameText(name, cache.name) && GameMultiLang::tableVersion() == cache.table) return;
        cache.shown = GameMultiLang::GetTraductionOr("name." + name, name);
        cache.name = name;
        cache.table = GameMultiLang::tableVersion();  // after the look-up, which may load the table
        setText(label, cache.shown);
    };
    if (match.gameMode == 0) {
        shown(playerOneName, shownNames_[0], match.player1Name);
        shown(playerTwoName, shownNames_[1], match.cpuName);
    } else if (match.gameMode == 1) {
        shown(playerOneName, shownNames_[0], match.player1Name);
        shown(playerTwoName, shownNames_[1], match.player2Name);
    }
}

void GlobalGameManager::updateTimeBars() {
    // Both shot clocks stand still from the flick until roundTurnManager() clears shootHappened,
    // and throughout a goal's aftermath.
    if (match.gameIsFinished || match.goalHappened || match.shootHappened) return;
    // A clock that ran out is noticed on the call after the one that drained it. setNewRound()
    // then passes the move and refills both bars; under followsHost the bar just waits at 0 and
    // the move is not passed here.
    if (p1TimeBarCurrentScale <= 0.0f) {
        p1TimeBarCurrentScale = 0.0f;
        if (!match.setup.followsHost) setNewRound(1);
        return;
    }
    if (p2TimeBarCurrentScale <= 0.0f) {
        p2TimeBarCurrentScale = 0.0f;
        if (!match.setup.followsHost) setNewRound(2);
        return;
    }
    DISCUP_ASSERT(p1TimeBar && p2TimeBar, "a match scene sets both shot-clock bars");
    const float dt = Time::deltaTime();
    if (match.playersTurn) {
        // The charge drops by the fraction of the move that has passed: with 20 s per move and a
        // frame of 0.02 s that is 0.001, so a full bar of 1 takes 1000 frames. The waiting side's
        // bar is kept full meanwhile.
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

// The argument is the side that loses the move. A value other than 1 or 2 leaves round alone and
// opens the same side's turn again.
void GlobalGameManager::setNewRound(int side) {
    if (side == 2)
        match.round = 1;
    else if (side == 1)
        match.round = 2;
    roundTurnManager();
}

void GlobalGameManager::roundTurnManager() {
    // A goal's aftermath owns the move: a shot routine that finishes its wait during it gets no
    // further than this line. managePostGoal() therefore clears goalHappened before its own call.
    if (match.gameIsFinished || match.goalHappened) return;
    match.shootHappened = false;
    if (!match.isPenaltyKick) {
        fillTimeBar(1);
        fillTimeBar(2);
    }
    // Only parity counts, so round 3 gives side 1 the move just as round 1 does.
    const int p = match.round % 2;
    match.playersTurn = p == 1;
    match.opponentsTurn = !match.playersTurn;
    match.openTurn();
}

Routine GlobalGameManager::playCrowdChants() {
    if (!canPlayCrowdChants) co_return;
    // Cleared before the wait, since update() would otherwise start another chant on the next
    // frame.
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
    TrailRenderer* trail = ball->getComponent<TrailRenderer>();
    // Switched off before the ball is moved, so the jump leaves no streak. It stays off until a
    // caller enables it again.
    if (trail) trail->setEnabled(false);
    if (auto* body = ball->getComponent<Rigidbody>()) {
        // Without this the ball would keep rolling from its new spot with the speed it had.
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
    startRoutine(PlayerAI::goToPosition(lineUp_->playerTeam, match.playerDestination, 1.0f));
    if (side2) startRoutine(OpponentAI::goToPosition(computer_->myTeam, match.AIDestination, 1.0f));
}

Routine GlobalGameManager::managePostShoot(Side side) {
    const std::string who = shotWho(side, match.gameMode == 1);
    // Stops the shot clocks while the ball is moving, so the move cannot also be passed by a clock
    // running out.
    match.shootHappened = true;
    // A penalty kick has one outcome: a goal seen in the frame the watch ends keeps it (PenaltyController).
    if (auto* kick = match.isPenaltyKick ? gameObject().getComponent<PenaltyController>() : nullptr) kick->kickTaken();
    // Adding the pause of 0.5 s at the end, the next turn opens about 1.6 s after a flick, or 2.5
    // s with a stored penalty.
    match.timeStepToAdvanceRound = match.setup.storedPenalty ? 2.0f : 1.1f;
    float t = 0.0f;
    while (t < match.timeStepToAdvanceRound) {
        t += Time::deltaTime();
        // From here on managePostGoal() sets round and opens the next turn; carrying on would pass
        // the move a second time.
        if (match.goalHappened) co_return;
        co_await nextFrame();
    }
    if (auto* kick = match.isPenaltyKick ? gameObject().getComponent<PenaltyController>() : nullptr;
        kick && !kick->decideKick(who))
        co_return;

    // Has to precede the penalty set-up below, which reads it: after side 1's miss round is 2, so
    // side 1 walks to the keeper's spot.
    match.round = side == Side::One ? 2 : 1;

    if (match.isPenaltyKick) {
        recordPenaltyKick(who, 0);
        setDestinationForPenaltyMode();
        walkToPenaltySpots(match.gameMode != 1);
        resetBall(match.penaltyKickBallPosition);
    }

    // shootHappened is still set during this pause, so no shot clock drains. If a goal is reported
    // in it, the call below returns at once and the goal routine's round stands.
    co_await waitSeconds(0.5f);
    roundTurnManager();
}

void GlobalGameManager::lineUpAfterGoal(const std::string& who) {
    // managePostGoal() has already set round for the next kick, so the spots computed here are the
    // coming ones.
    if (match.isPenaltyKick) {
        setDestinationForPenaltyMode();
        recordPenaltyKick(who, 1);
        walkToPenaltySpots(match.gameMode != 1);
    } else {
        startRoutine(PlayerAI::changeFormation(
            lineUp_->playerTeam, PlayerAI::validFormation(keys::PlayerFormation, match.setup.playerFormation), 0.6f,
            +1));
        // In mode 1 the computer's discs are hidden, so only its absence from that mode keeps this
        // from lining them up.
        if (match.gameMode != 1)
            startRoutine(computer_->changeFormation(Random::range(0, FormationManager::formations), 0.6f));
    }
    // Side 2's human player lines up again, also after a penalty goal.
    if (match.gameMode == 1)
        startRoutine(PlayerAI::changeFormation(
            lineUp_->player2Team, PlayerAI::validFormation(keys::Player2Formation, match.setup.player2Formation), 0.6f,
            -1));
}

Routine GlobalGameManager::managePostGoal(Side side) {
    const std::string who = goalWho(side);
    // goalHappened stays set until the aftermath is over, so a second report of a ball lying in
    // the goal is not counted again.
    if (match.goalHappened) co_return;
    // A penalty goal counts only for the kick in play, once (a ball in after the miss was called does not).
    if (auto* kick = match.isPenaltyKick ? gameObject().getComponent<PenaltyController>() : nullptr;
        kick && !kick->decideKick(who))
        co_return;
    // Set before the first co_await, so a shot routine still watching finds it on its next pass
    // and ends.
    match.goalHappened = true;
    match.shootHappened = false;

    // The side that conceded gets the next move.
    if (side == Side::One) {
        ++match.playerGoals;
        match.round = 2;
    } else {
        ++match.opponentGoals;
        match.round = 1;
    }

    playSfx(pick(goalSfx));
    if (audio_) audio_->playOneShot(pick(goalHappenedSfx), 1.0f);

    // Without a goalPlane the banner stays null, but the loops below still run, so the timing of
    // the restart is the same.
    GameObject* banner = nullptr;
    if (goalPlane)
        banner = &scene().instantiate(goalPlane, {30.0f, 0.0f, -2.0f}, Transform::fromEuler({0.0f, 180.0f, 0.0f}));
    // At speed 2 each slide takes about 0.5 s. With the waits of 0.75, 1 and 2 s, play resumes
    // roughly 4.75 s after the goal.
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

    // Runs after the banner has left and needs the round set above, because it works out the next
    // penalty spots from it.
    lineUpAfterGoal(who);
    TrailRenderer* trail = resetBall(match.isPenaltyKick ? match.penaltyKickBallPosition : ballStartingPosition);

    co_await waitSeconds(1.0f);
    if (trail) {
        // Old points are dropped before the trail is enabled, so none from before the reset are
        // drawn.
        trail->clear();
        trail->setEnabled(true);
    }
    co_await waitSeconds(2.0f);

    // The limit itself does not end the match: with goalLimit 5 the sixth goal does. On this path
    // goalHappened stays set, and no new turn is opened.
    if (match.playerGoals > match.goalLimit || match.opponentGoals > match.goalLimit) {
        match.gameIsFinished = true;
        manageGameFinishState();
    } else {
        // Must come first, because roundTurnManager() returns without opening a turn while the
        // flag is set.
        match.goalHappened = false;
        roundTurnManager();
        playSfx(startWistle);
    }
}

}  // namespace discup
