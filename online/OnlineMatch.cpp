#include "online/OnlineMatch.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "localization/GameMultiLang.h"
#include "match/GlobalGameManager.h"
#include "online/OnlineSession.h"
#include "platform/core/Assert.h"
#include "platform/core/Easing.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderers.h"
#include "platform/store/Prefs.h"
#include "state/Match.h"
#include "state/PitchRules.h"
#include "state/StoredKeys.h"
#include "teams/FormationManager.h"
#include "ui/PauseManager.h"

namespace discup {

namespace {

std::string discName(int disc) {
    return disc <= 5 ? "PlayerUnit-" + std::to_string(disc) : "Player2Unit-" + std::to_string(disc - 5);
}

std::string score(const net::Settled& s) {
    return std::to_string(s.playerGoals) + "-" + std::to_string(s.opponentGoals);
}

// What two states in a row say of the match, in the words both ends log.
void logChanges(const net::Settled& before, const net::Settled& after) {
    using namespace net;
    const int sideInTurn = after.flags & kPlayersTurn ? 1 : 2;
    if ((after.flags & kShootHappened) && !(before.flags & kShootHappened))
        Log::info("Online: shot by side " + std::to_string(sideInTurn));
    if (after.playerGoals > before.playerGoals) Log::info("Online: goal by side 1, score " + score(after));
    if (after.opponentGoals > before.opponentGoals) Log::info("Online: goal by side 2, score " + score(after));
    const std::uint8_t turn = kPlayersTurn | kOpponentsTurn;
    if ((after.flags & turn) != (before.flags & turn) && (after.flags & turn) && !(after.flags & kGameIsFinished))
        Log::info("Online: side " + std::to_string(sideInTurn) + " to play");
    if ((after.flags & kGameIsFinished) && !(before.flags & kGameIsFinished))
        Log::info("Online: final score " + score(after));
}

// The fields that make a new state worth sending (everything but the bodies and the clock).
bool sameTurn(const net::Settled& a, const net::Settled& b) {
    return a.round == b.round && a.playerGoals == b.playerGoals && a.opponentGoals == b.opponentGoals &&
           a.stats == b.stats && a.flags == b.flags;
}

// Half a circle about the camera's axis.
const glm::quat kHalfTurn = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));

void swapAlignment(TextLabel& text) {
    if (text.align == TextAlign::Left)
        text.align = TextAlign::Right;
    else if (text.align == TextAlign::Right)
        text.align = TextAlign::Left;
}

// The score bar's parts that belong to one side, each mirrored to the other side's place.
constexpr const char* kSideParts[] = {
    "PlayerOneName", "PlayerTwoName", "PlayerGoalsText",       "OpponentGoalsText",     "P1TimeBar",    "P2TimeBar",
    "TurnMarker-P1", "TurnMarker-P2", "P1-newFormationButton", "P2-newFormationButton", "ShotClockHint"};

// Mirrors a part across the screen's upright middle line at x = middle: its place, its children's
// places, and the way its texts run from their points. The parts' children stand unturned in them.
void mirrorAcross(Transform& t, float middle, bool root) {
    if (root) {
        const glm::vec3 p = t.position();
        t.setPosition({2.0f * middle - p.x, p.y, p.z});
    } else {
        const glm::vec3 p = t.localPosition();
        t.setLocalPosition({-p.x, p.y, p.z});
    }
    if (auto* text = t.gameObject().getComponent<TextLabel>()) swapAlignment(*text);
    for (Transform* child : t.children()) mirrorAcross(*child, middle, false);
}

}  // namespace

std::string refuseGuestFlick(const Match& match, const net::Flick& flick) {
    if (flick.disc < 6 || flick.disc > 10) return "not one of the guest's discs";
    if (!match.opponentsTurn) return "not the guest's turn";
    if (!match.mayFlick(Side::Two)) return "the guest already flicked this turn";
    const float pull = std::hypot(flick.pullX, flick.pullY);
    if (pull > match.maxDistance + 1e-3f) return "a pull longer than a human's";
    if (pull < 0.75f) return "a pull too short to flick";
    return "";
}

std::string refuseGuestTap(const Match& match, const net::Tap& tap, bool guestPaused) {
    if (match.gameIsFinished) return "the match is over";
    if (tap.kind == net::TapKind::Resume && !guestPaused) return "the guest did not pause";
    if (tap.kind == net::TapKind::Formation && !FormationManager::isFormation(tap.value)) return "no such formation";
    return "";
}

std::string refuseHostTap(const net::Tap& tap) {
    if (tap.kind == net::TapKind::Formation && !FormationManager::isFormation(tap.value)) return "no such formation";
    return "";
}

void OnlineMatch::awake() {
    DISCUP_ASSERT(match && manager, "the online match is given the scene's match and its manager");
    session_ = OnlineSession::active();
    DISCUP_ASSERT(session_, "the online match is built only while an online session runs");
    bodies_[0] = scene().findWithTag(tags::Ball);
    for (int i = 1; i <= 10; ++i) bodies_[i] = scene().find(discName(i));
    for (GameObject* body : bodies_) DISCUP_ASSERT(body, "an online match has the ball and five discs a side");
    for (std::size_t i = 0; i < bodies_.size(); ++i) rigidbodies_[i] = bodies_[i]->getComponent<Rigidbody>();
    for (const auto& object : scene().objects())
        if (auto* pause = object->getComponent<PauseManager>()) pauseManager_ = pause;
    tappedFormation_ = match->setup.player2Formation;
    toldFormation_ = match->setup.playerFormation;
    const bool host = session_->isHost();
    for (int i = 1; i <= 10; ++i) {
        auto* disc = bodies_[i]->getComponent<playerController>();
        if (!disc) continue;
        const bool hostDisc = i <= 5;
        // Each end's pointer plays its own side only; the guest's flicks go to the host.
        disc->setEnabled(hostDisc == host);
        if (!host && !hostDisc) disc->forward = this;
    }
    // Each player chooses only its own side's formation (the host's reaches the guest's panel).
    if (GameObject* other = scene().find(host ? "P2-newFormationButton" : "P1-newFormationButton"))
        other->setActive(false);
    if (!host) {
        for (Rigidbody* rb : rigidbodies_)
            if (rb) rb->setKinematic(true);
        if (GameObject* cam = scene().findWithTag(tags::MainCamera)) {
            // Turned about the pitch's middle, so that the pitch fills the guest's screen as it fills
            // the host's: a point of the pitch stands where the host sees its mirror through the
            // pitch's middle.
            Transform& t = cam->transform();
            const glm::vec3 e = t.eulerAngles();
            const glm::vec3 was = t.position();
            const glm::vec2 middle{0.0f, (PitchRules::topBorder + PitchRules::bottomBorder) / 2.0f};
            t.setPosition({2.0f * middle - glm::vec2(was), was.z});
            t.setEulerAngles({e.x, e.y, e.z + 180.0f});
            // The turned camera shows a point h where the host's shows `screenTurn_ - h`.
            screenTurn_ = glm::vec2(was) + glm::vec2(t.position());
            turnScreenParts();
            turnTextsUpright();
        }
    }
}

// The guest: the parts fixed to the screen turn whole with the camera, each about the camera's
// axis, so that they stand where and as they stand on a local screen (the score bar at the top, the
// pause card upright with its buttons in their order); a tap at a button's place then reaches it
// through the turned camera. The two sides' parts of the score bar first change places, so that
// each side's name, score and clock (and, in the end's summary, its flag and figures) stand over
// the half of the pitch its discs attack from.
void OnlineMatch::turnScreenParts() {
    const GameObject* cam = scene().findWithTag(tags::MainCamera);
    for (const char* name : kSideParts)
        if (GameObject* part = scene().findIncludingInactive(name))
            mirrorAcross(part->transform(), screenTurn_.x / 2.0f, !part->transform().parent());
    // The end's summary: each side's flag, name and figures in the other side's column.
    if (GameObject* summary = scene().findIncludingInactive("GameSummary"))
        for (Transform* part : summary->transform().children()) {
            const std::string& name = part->gameObject().name();
            const std::string end = name.size() >= 3 ? name.substr(name.size() - 3) : name;
            if (name.starts_with("SummaryP1") || name.starts_with("SummaryP2") || end == "-P1" || end == "-P2")
                mirrorAcross(*part, 0.0f, false);
        }
    for (const auto& object : scene().objects()) {
        Transform& t = object->transform();
        if (object->sequence() <= screenPartsAfter || t.parent() || object.get() == cam) continue;
        if (std::find(pitchFollowers.begin(), pitchFollowers.end(), object.get()) != pitchFollowers.end()) continue;
        const glm::vec3 p = t.position();
        t.setPosition({screenTurn_ - glm::vec2(p), p.z});
        t.setRotation(kHalfTurn * t.rotation());
        screenParts_.push_back(object.get());
    }
}

bool OnlineMatch::onScreenPart(const GameObject& object) const {
    const Transform* t = &object.transform();
    while (t->parent()) t = t->parent();
    return std::find(screenParts_.begin(), screenParts_.end(), &t->gameObject()) != screenParts_.end();
}

// The guest: the texts over the pitch (a hint beside the ball) turn with the camera, each about its
// own centre, so that they read upright where they stand. Those the scene makes later turn in the
// frame they appear.
void OnlineMatch::turnTextsUpright() {
    std::uint64_t newest = textsTurnedUpTo_;
    for (const auto& object : scene().objects()) {
        if (object->sequence() <= textsTurnedUpTo_) continue;
        newest = std::max(newest, object->sequence());
        auto* text = object->getComponent<TextLabel>();
        if (!text || onScreenPart(*object)) continue;
        const glm::vec3 t = object->transform().eulerAngles();
        object->transform().setEulerAngles({t.x, t.y, t.z + 180.0f});
        // A text that ran rightwards from its point runs leftwards from it now.
        swapAlignment(*text);
    }
    textsTurnedUpTo_ = newest;
}

// The guest's physics scores no goal of its own: the host's goal shows the banner the host's does,
// turned whole to the guest's camera about its axis and sliding across its screen the same way.
Routine OnlineMatch::goalBanner() {
    if (!manager->goalPlane) co_return;
    const glm::vec2 c = screenTurn_;
    turnTextsUpright();
    GameObject& banner =
        scene().instantiate(manager->goalPlane, {c.x - 30.0f, c.y, -2.0f}, Transform::fromEuler({0.0f, 180.0f, 0.0f}));
    banner.transform().setRotation(kHalfTurn * banner.transform().rotation());
    for (const auto& object : scene().objects()) textsTurnedUpTo_ = std::max(textsTurnedUpTo_, object->sequence());
    for (const float from : {-30.0f, 0.0f}) {
        for (float t = 0.0f; t < 1.0f;) {
            t = std::min(1.0f, t + Time::deltaTime() * 2.0f);
            banner.transform().setPosition({c.x + from + 30.0f * smoothStep(t), c.y, -2.0f});
            co_await nextFrame();
        }
        if (from < 0.0f) co_await waitSeconds(0.75f);
    }
    scene().destroy(banner, 1.5f);
}

void OnlineMatch::onDestroy() {
    if (paused_) Time::letGo(this);
    // The player left the match (or its scene went after the end): nobody polls the link any more,
    // so it ends at once.
    if (session_) session_->close();
}

void OnlineMatch::say(const std::string& text) {
    if (notice) notice->text = text;
}

net::Settled OnlineMatch::capture() const {
    net::Settled s = captureMatch();
    captureBodies(s.bodies);
    s.hash = net::settledHash(s);
    return s;
}

void OnlineMatch::captureBodies(std::array<net::BodyPose, net::kBodyCount>& out) const {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        // Local positions: the same parents on both ends, no rounding through them.
        const glm::vec3 p = bodies_[i]->transform().localPosition();
        out[i] = {p.x, p.y, bodies_[i]->transform().eulerAngles().z};
    }
}

net::Settled OnlineMatch::captureMatch() const {
    using namespace net;
    Settled s;
    s.frame = static_cast<std::uint32_t>(frames_);
    const Match& m = *match;
    s.round = static_cast<std::int16_t>(m.round);
    s.playerGoals = static_cast<std::uint8_t>(m.playerGoals);
    s.opponentGoals = static_cast<std::uint8_t>(m.opponentGoals);
    s.stats = {static_cast<std::uint16_t>(m.playerPasses),      static_cast<std::uint16_t>(m.playerShoots),
               static_cast<std::uint16_t>(m.playerShootToGate), static_cast<std::uint16_t>(m.opponentPasses),
               static_cast<std::uint16_t>(m.opponentShoots),    static_cast<std::uint16_t>(m.opponentShootToGate)};
    s.flags = static_cast<std::uint8_t>((m.playersTurn ? kPlayersTurn : 0) | (m.opponentsTurn ? kOpponentsTurn : 0) |
                                        (m.goalHappened ? kGoalHappened : 0) | (m.shootHappened ? kShootHappened : 0) |
                                        (m.gameIsFinished ? kGameIsFinished : 0) |
                                        (m.humanMayFlick ? kHumanMayFlick : 0) | (paused_ ? kPaused : 0));
    s.matchSecondsLeft = std::max(0.0f, m.gameTimer - Time::timeSinceLevelLoad());
    return s;
}

void OnlineMatch::apply(const net::Settled& s) {
    using namespace net;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Transform& t = bodies_[i]->transform();
        const glm::vec3 e = t.eulerAngles();
        t.setLocalPosition({s.bodies[i].x, s.bodies[i].y, t.localPosition().z});
        t.setEulerAngles({e.x, e.y, s.bodies[i].angle});
    }
    target_.reset();
    Match& m = *match;
    const bool turnChanged = (s.flags & (kPlayersTurn | kOpponentsTurn)) !=
                             ((m.playersTurn ? kPlayersTurn : 0) | (m.opponentsTurn ? kOpponentsTurn : 0));
    m.round = s.round;
    m.playerGoals = s.playerGoals;
    m.opponentGoals = s.opponentGoals;
    m.playerPasses = s.stats[0], m.playerShoots = s.stats[1], m.playerShootToGate = s.stats[2];
    m.opponentPasses = s.stats[3], m.opponentShoots = s.stats[4], m.opponentShootToGate = s.stats[5];
    m.playersTurn = s.flags & kPlayersTurn;
    m.opponentsTurn = s.flags & kOpponentsTurn;
    m.goalHappened = s.flags & kGoalHappened;
    m.shootHappened = s.flags & kShootHappened;
    m.humanMayFlick = s.flags & kHumanMayFlick;
    // The guest's clock shows the host's.
    if (!(s.flags & kGameIsFinished)) m.gameTimer = Time::timeSinceLevelLoad() + s.matchSecondsLeft;
    if (turnChanged) {
        manager->fillTimeBar(1);
        manager->fillTimeBar(2);
    }
}

void OnlineMatch::update() {
    ++frames_;
    session_->pump();
    if (session_->isHost())
        hostFrame();
    else
        guestFrame();
    if (paused_ && !finished_) {
        const double left = pauseEnds_ - Time::realTimePrecise();
        const std::string& failure = session_->failure();
        const std::string why =
            failure.empty() ? "" : GameMultiLang::GetTraduction(OnlineSession::failureKey(failure)) + "\n";
        say(why + GameMultiLang::GetTraduction("online.waiting",
                                               {std::to_string(std::max(0, static_cast<int>(std::ceil(left))))}));
        if (left <= 0) finish(true);
    }
}

void OnlineMatch::lateUpdate() {
    if (session_->isHost() || !sentAny_ || target_ || replay_) return;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Transform& t = bodies_[i]->transform();
        t.setLocalPosition({last_.bodies[i].x, last_.bodies[i].y, t.localPosition().z});
    }
}

void OnlineMatch::pause(const std::string& why) {
    paused_ = true;
    pauseEnds_ = Time::realTimePrecise() + kPauseSeconds;
    nextRetry_ = Time::realTimePrecise() + 1.0;
    Time::hold(this);
    Log::info("Online: " + why + ", the match waits " + std::to_string(int(kPauseSeconds)) + " s");
}

void OnlineMatch::resume() {
    paused_ = false;
    Time::letGo(this);
    say("");
    Log::info("Online: play resumes");
}

void OnlineMatch::hostFrame() {
    const bool linked = session_->linked() && session_->ready();
    if (!linked && !paused_ && !finished_) pause("the guest dropped");
    if (session_->takeRejoined() || (paused_ && linked)) {
        if (paused_) resume();
        // A guest that came back may be a new game: it hears of the pause page and side 1's
        // formation again.
        toldPause_ = toldGuestsPause_ = false;
        toldFormation_ = session_->welcome().formation;
        session_->send(capture());  // the whole state for the guest that came back
    }
    while (!session_->inbox().empty()) {
        net::Message m = std::move(session_->inbox().front());
        session_->inbox().pop_front();
        if (finished_) continue;
        if (const auto* flick = std::get_if<net::Flick>(&m.body)) playGuestFlick(*flick);
        if (const auto* tap = std::get_if<net::Tap>(&m.body)) playGuestTap(*tap);
        if (std::holds_alternative<net::Leave>(m.body) && !paused_) pause("the guest left");
    }
    // The host's player lifted the guest's pause: the guest's next resume has nothing to lift.
    if (guestPaused_ && pauseManager_ && !pauseManager_->isPaused) guestPaused_ = false;
    if (linked) sendHostTaps();
    if (paused_) return;
    // Damping slows the bodies without ever quite stopping them: below a crawl they are stopped, so
    // that the turn settles at one state that both ends then hold.
    bool moving = false;
    for (Rigidbody* rb : rigidbodies_)
        if (rb && glm::length(rb->velocity()) >= kRestSpeed) moving = true;
    if (wasMoving_ && !moving)
        for (Rigidbody* rb : rigidbodies_)
            if (rb) {
                rb->setVelocity(glm::vec3(0.0f));
                rb->setAngularVelocity(glm::vec3(0.0f));
            }
    // The bodies are read, and the state hashed, only on the frames that send them.
    net::Settled now = captureMatch();
    // Moving bodies 20 times a second (every third frame at 60 frames a second).
    const bool snapshotDue = moving && frames_ % 3 == 0;
    // The whole state when the turn, score or a flag changed, and when the bodies came to rest.
    const bool cameToRest = wasMoving_ && !moving;
    wasMoving_ = moving;
    const bool stateDue = !sentAny_ || !sameTurn(now, last_) || cameToRest;
    if (snapshotDue || stateDue) captureBodies(now.bodies);
    if (snapshotDue) {
        net::Snapshot snap;
        snap.frame = static_cast<std::uint32_t>(frames_);
        snap.bodies = now.bodies;
        session_->send(snap);
    }
    if (stateDue) {
        now.hash = net::settledHash(now);
        session_->send(now);
        logChanges(last_, now);
        last_ = now;
        sentAny_ = true;
    }
    if (match->gameIsFinished && !finished_) {
        session_->send(net::MatchEvent{net::EventKind::End, 0, 0.0f});
        finish(false);
    }
}

void OnlineMatch::playGuestFlick(const net::Flick& flick) {
    const std::string why = refuseGuestFlick(*match, flick);
    const std::string name = discName(flick.disc);
    if (!why.empty()) {
        Log::error("Online: refused the guest's flick of " + name + ": " + why);
        return;
    }
    auto* disc = bodies_[flick.disc]->getComponent<playerController>();
    if (!disc) return;
    Log::info("Online: the guest flicks " + name);
    disc->flickWithPull({flick.pullX, flick.pullY, 0.0f});
}

void OnlineMatch::playGuestTap(const net::Tap& tap) {
    const std::string why = refuseGuestTap(*match, tap, guestPaused_);
    if (!why.empty()) {
        Log::error("Online: refused the guest's tap: " + why);
        return;
    }
    switch (tap.kind) {
        case net::TapKind::Pause:
            Log::info("Online: the guest pauses");
            // A pause the host's player made stays the host's to lift.
            if (pauseManager_ && !pauseManager_->isPaused) {
                pauseManager_->PauseGame();
                guestPaused_ = toldPause_ = toldGuestsPause_ = true;  // the guest's screen shows it already
            }
            break;
        case net::TapKind::Resume:
            Log::info("Online: the guest resumes");
            if (pauseManager_ && pauseManager_->isPaused) pauseManager_->UnPauseGame();
            guestPaused_ = toldPause_ = false;
            break;
        case net::TapKind::Formation:
            Log::info("Online: the guest's formation " + std::to_string(tap.value));
            // Side 2 lines up in it next, as after a local player's tap (on the match's own store).
            match->setup.player2Formation = tap.value;
            match->setup.store->setInt(keys::Player2Formation, tap.value);
            break;
    }
}

// The host's pause page and side 1's formation, as the guest's screen is to show them.
void OnlineMatch::sendHostTaps() {
    if (finished_) return;
    if (pauseManager_ && pauseManager_->isPaused != toldPause_) {
        toldPause_ = pauseManager_->isPaused;
        toldGuestsPause_ = toldPause_ && guestPaused_;
        const bool own = toldPause_ && !guestPaused_;
        session_->send(
            net::Tap{toldPause_ ? net::TapKind::Pause : net::TapKind::Resume, own ? kHostsOwnPause : std::uint8_t{0}});
        Log::info(std::string("Online: the host ") + (toldPause_ ? "pauses" : "resumes"));
    }
    tellFormation(match->setup.playerFormation, toldFormation_, "host's");
}

void OnlineMatch::tellFormation(int formation, int& told, const char* who) {
    if (formation == told || !FormationManager::isFormation(formation)) return;
    told = formation;
    session_->send(net::Tap{net::TapKind::Formation, static_cast<std::uint8_t>(formation)});
    Log::info(std::string("Online: the ") + who + " formation " + std::to_string(formation));
}

// The guest's screen shows the host's pause page and side 1's next formation.
void OnlineMatch::playHostTap(const net::Tap& tap) {
    if (finished_) return;
    if (const std::string why = refuseHostTap(tap); !why.empty()) {
        Log::error("Online: refused the host's tap: " + why);
        return;
    }
    switch (tap.kind) {
        case net::TapKind::Pause:
            hostPaused_ = tap.value == kHostsOwnPause;
            tappedPause_ = true;  // nothing to tell the host back
            Log::info(hostPaused_ ? "Online: the host pauses" : "Online: the guest's pause stands");
            if (pauseManager_ && !pauseManager_->isPaused) pauseManager_->PauseGame();
            break;
        case net::TapKind::Resume:
            hostPaused_ = tappedPause_ = false;
            Log::info("Online: the host resumes");
            if (pauseManager_ && pauseManager_->isPaused) pauseManager_->UnPauseGame();
            break;
        case net::TapKind::Formation:
            Log::info("Online: the host's formation " + std::to_string(tap.value));
            match->setup.playerFormation = tap.value;
            match->setup.store->setInt(keys::PlayerFormation, tap.value);
            break;
    }
}

// The guest's own pause and formation taps act on its screen at once and go to the host.
void OnlineMatch::sendOwnTaps() {
    if (finished_) return;
    if (pauseManager_ && hostPaused_ && !pauseManager_->isPaused) {
        // The host's pause is the host's to lift: its page comes back.
        Log::info("Online: the host's pause stands");
        pauseManager_->PauseGame();
    }
    if (pauseManager_ && pauseManager_->isPaused != tappedPause_) {
        tappedPause_ = pauseManager_->isPaused;
        session_->send(net::Tap{tappedPause_ ? net::TapKind::Pause : net::TapKind::Resume, 0});
        Log::info(std::string("Online: the guest ") + (tappedPause_ ? "pauses" : "resumes"));
    }
    tellFormation(match->setup.player2Formation, tappedFormation_, "guest's");
}

void OnlineMatch::forwardFlick(playerController& disc, const glm::vec3& pull) {
    int index = 0;
    for (int i = 6; i <= 10; ++i)
        if (bodies_[i] == &disc.gameObject()) index = i;
    if (!index) return;
    session_->send(net::Flick{static_cast<std::uint8_t>(index), pull.x, pull.y, static_cast<std::uint32_t>(frames_)});
    Log::info("Online: the guest flicks " + discName(index));
}

void OnlineMatch::guestFrame() {
    const bool linked = session_->linked();
    session_->takeRejoined();
    if (linked) sendOwnTaps();
    while (!session_->inbox().empty()) {
        net::Message m = std::move(session_->inbox().front());
        session_->inbox().pop_front();
        if (const auto* snap = std::get_if<net::Snapshot>(&m.body)) {
            target_ = *snap;
        } else if (const auto* tap = std::get_if<net::Tap>(&m.body)) {
            playHostTap(*tap);
        } else if (const auto* s = std::get_if<net::Settled>(&m.body)) {
            if (paused_ && !(s->flags & net::kPaused)) resume();
            if (sentAny_ && (s->playerGoals > last_.playerGoals || s->opponentGoals > last_.opponentGoals))
                startRoutine(goalBanner());
            logChanges(last_, *s);
            apply(*s);
            last_ = *s;
            if (!sentAny_ && Time::timeSinceLevelLoad() < 1.5f) replay_ = *s;  // the discs still line up
            sentAny_ = true;
        } else if (const auto* e = std::get_if<net::MatchEvent>(&m.body);
                   e && e->kind == net::EventKind::End && !finished_) {
            finish(false);
        }
    }
    // What came before the link went is read first: the host's end of the match, above all.
    if (!linked && !paused_ && !finished_) pause("connection lost");
    if (paused_ && !linked && Time::realTimePrecise() >= nextRetry_) {
        nextRetry_ = Time::realTimePrecise() + 2.0;
        session_->reconnect();
    }
    if (replay_ && Time::timeSinceLevelLoad() >= 1.5f) {
        if (!target_) apply(last_);
        replay_.reset();
    }
    turnTextsUpright();
    // Drawn towards the newest snapshot: smooth between the host's 20 a second.
    if (target_) {
        const float k = std::min(1.0f, Time::unscaledDeltaTime() * 15.0f);
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            Transform& t = bodies_[i]->transform();
            const glm::vec3 p = t.localPosition();
            const glm::vec3 to{target_->bodies[i].x, target_->bodies[i].y, p.z};
            t.setLocalPosition(p + (to - p) * k);
        }
    }
}

void OnlineMatch::finish(bool abandoned) {
    finished_ = true;
    if (paused_) Time::letGo(this), paused_ = false;
    const bool host = session_->isHost();
    if (!host && !abandoned) {
        // The host's last state is the match's end: its length, its score.
        match->gameTimer = session_->welcome().matchSeconds;
        match->gameIsFinished = true;
        manager->manageGameFinishState();
    }
    const char* key = keys::OnlineAbandoned;
    std::string result = "abandoned";
    if (abandoned) {
        match->gameIsFinished = true;
        Log::info("Online: the match is abandoned");
        say(GameMultiLang::GetTraduction("online.abandoned"));
    } else {
        const int mine = host ? match->playerGoals : match->opponentGoals;
        const int theirs = host ? match->opponentGoals : match->playerGoals;
        key = mine > theirs ? keys::OnlineWins : mine < theirs ? keys::OnlineLosses : keys::OnlineDraws;
        result = mine > theirs ? "win" : mine < theirs ? "loss" : "draw";
    }
    Prefs::updateInt(key, [](int n) { return n < 2147483647 ? n + 1 : n; });
    Log::info("Online: result " + result);
    session_->leave();
}

}  // namespace discup
