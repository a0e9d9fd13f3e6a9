/*
 * Carries the connection between the two games and turns link events into state that the menu and
 * the match can read. The guest greets as soon as it reaches the host, the host answers with its
 * welcome, and that exchange makes each end ready; a later exchange in the same session marks a
 * rejoin. Other messages wait in a queue for the match. The owner has to keep calling pump(), as
 * greetings are answered nowhere else. A static pointer names the current session without owning
 * it.
 */
#include "online/OnlineSession.h"

#include <nlohmann/json.hpp>
#include <thread>

#include "net/RoomCode.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"

namespace discup {

namespace {
OnlineSession* current = nullptr;
constexpr float kDefaultMatchSeconds = 180.0f;
}  // namespace

OnlineSession* OnlineSession::active() { return current; }

std::unique_ptr<OnlineSession> OnlineSession::start(const OnlineOptions& options, int team, int formation,
                                                    std::string& error) {
    // The constructor is private, where std::make_unique cannot reach it, hence the plain new.
    std::unique_ptr<OnlineSession> s(new OnlineSession());
    s->options_ = options;
    s->mine_ = net::Hello{static_cast<std::int16_t>(team), static_cast<std::int16_t>(formation)};
    // The settings stay in the session, so that reconnect() can start the same link again.
    net::LinkSettings& l = s->settings_;
    l.role = options.host ? net::LinkRole::Host : net::LinkRole::Guest;
    l.server = options.server;
    l.direct = options.direct;
    l.code = options.code;
    l.port = options.port;
    l.team = static_cast<std::int16_t>(team);
    s->link_ = net::OnlineLink::start(l, error);
    if (!s->link_) return nullptr;
    if (options.host) {
        s->welcome_ =
            net::Welcome{s->mine_.team, s->mine_.formation, options.matchSeconds.value_or(kDefaultMatchSeconds), 0};
    }
    // Set only after the link has started, so a failed start leaves active() as it was.
    current = s.get();
    return s;
}

OnlineSession::~OnlineSession() {
    if (link_) link_->close();
    // A newer session may already have taken the pointer, so it is cleared only when it is this
    // one's.
    if (current == this) current = nullptr;
}

bool OnlineSession::linked() const { return link_ && link_->state() == net::LinkState::Connected; }

bool OnlineSession::takeRejoined() { return std::exchange(rejoined_, false); }

void OnlineSession::send(const net::Body& body) {
    if (link_) link_->send(body);
}

void OnlineSession::reconnect() {
    std::string error;
    // The old link is destroyed before the new one starts. If that start fails, link_ stays null:
    // linked() is false and send() and pump() do nothing. ready_ is left alone, so the next
    // greeting still counts as a rejoin.
    link_.reset();
    link_ = net::OnlineLink::start(settings_, error);
    if (!link_) Log::error("Online: " + error);
}

void OnlineSession::leave() {
    if (!link_ || link_->state() == net::LinkState::Closed) return;
    link_->leave();
    Log::info("Online: the link closes");
}

void OnlineSession::close() {
    if (!link_) return;
    if (link_->state() != net::LinkState::Closed) Log::info("Online: the link closes");
    link_->close();
}

void OnlineSession::pump() {
    if (!link_) return;
    std::vector<net::LinkEvent> events;
    link_->poll(0, events);
    using Kind = net::LinkEvent::Kind;
    for (net::LinkEvent& e : events) {
        switch (e.kind) {
            case Kind::RoomCode:
                roomCode_ = e.text;
                Log::info("Room code: " + e.text);
                break;
            case Kind::Listening:
                Log::info("Hosting on port " + e.text);
                break;
            case Kind::PeerArrived:
                if (!options_.host) {
                    Log::info("Online: joined the host's match");
                    send(mine_);
                    link_->flush();
                } else {
                    Log::info("Online: the guest is here");
                }
                // Being linked again makes an earlier failure out of date.
                failure_.clear();
                break;
            case Kind::PeerGone:
                Log::info(options_.host ? "Online: the guest left" : "Online: the host left");
                break;
            case Kind::Received: {
                net::Message& m = *e.message;
                if (const auto* hello = std::get_if<net::Hello>(&m.body); hello && options_.host) {
                    guest_ = *hello;
                    send(welcome_);
                    link_->flush();
                    // ready_ is read before it is set: the first greeting finds it false and
                    // reports no rejoin, the second finds it true and does.
                    rejoined_ = ready_;
                    ready_ = true;
                } else if (const auto* welcome = std::get_if<net::Welcome>(&m.body); welcome && !options_.host) {
                    welcome_ = *welcome;
                    rejoined_ = ready_;
                    ready_ = true;
                } else {
                    inbox_.push_back(std::move(m));
                }
                break;
            }
            case Kind::BadMessage:
                Log::error("Online: refused a message: " + e.text);
                break;
            case Kind::Refused:
            case Kind::Lost:
                failure_ = e.text;
                Log::error("Online: " + e.text);
                break;
        }
    }
    // An empty code from the link does not wipe one already known.
    if (link_ && !link_->roomCode().empty()) roomCode_ = link_->roomCode();
}

void OnlineSession::waitUntil(std::chrono::steady_clock::time_point until) {
    // Without a link the frame still has to last its time, so the thread simply sleeps.
    if (link_)
        link_->waitUntil(until);
    else
        std::this_thread::sleep_until(until);
}

MatchSetup OnlineSession::matchSetup() const {
    MatchSetup s;
    s.gameMode = 1;
    s.length = welcome_.matchSeconds;
    // Both ends take the host's choice from the welcome. With team 4 for the host and 7 for the
    // guest, each end gets playerFlag 4 and player2Flag 7. Before ready() the other player's
    // values are still the defaults.
    const net::Hello host{welcome_.team, welcome_.formation};
    const net::Hello guest = options_.host ? guest_ : mine_;
    s.playerFlag = host.team;
    s.player2Flag = guest.team;
    s.playerFormation = host.formation;
    s.player2Formation = guest.formation;
    s.followsHost = !options_.host;
    s.online = true;
    s.ownStore = std::make_shared<PrefsStore>(":memory:");
    // This is a plain pointer into ownStore, which has to live as long as the pointer is used.
    s.store = s.ownStore.get();
    s.store->setInt(keys::GameMode, 1);
    s.store->setInt(keys::PlayerFlag, host.team);
    s.store->setInt(keys::Player2Flag, guest.team);
    s.store->setInt(keys::PlayerFormation, host.formation);
    s.store->setInt(keys::Player2Formation, guest.formation);
    s.store->setInt(keys::HintsShown, 1);
    return s;
}

void OnlineSession::dumpState(nlohmann::json& state) const {
    state["online.state"] = link_ ? net::linkStateName(link_->state()) : "lost";
    state["online.roomCode"] = roomCode_;
    state["online.rttMs"] = link_ ? link_->rttMs() : -1;
}

std::string OnlineSession::failureKey(const std::string& failure) {
    // The words are compared exactly, so a failure worded in any other way gets the general key at
    // the end.
    if (failure == "server unreachable") return "online.error.serverUnreachable";
    if (failure == "host unreachable") return "online.error.hostUnreachable";
    using net::RefusalCode, net::refusalText;
    if (failure == refusalText(RefusalCode::NoSuchRoom)) return "online.error.noRoom";
    if (failure == refusalText(RefusalCode::RoomFull) || failure == refusalText(RefusalCode::MatchFull))
        return "online.error.roomFull";
    if (failure == refusalText(RefusalCode::OtherVersion)) return "online.error.version";
    return "online.error.lost";
}

}  // namespace discup
