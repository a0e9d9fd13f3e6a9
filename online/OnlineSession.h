#pragma once
// An online match's connection for the whole run: the link to the other game, the greeting each
// side sends on every join (the guest its team and formation, the host its own and the match's
// length), and the other game's match messages, queued for the match scene. One at a time; the
// program (app/) starts it from --host or --join, the match scene's OnlineMatch reads it.
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "net/OnlineLink.h"
#include "state/Match.h"

namespace discup {

struct OnlineOptions {
    bool host = false;                           // --host; else --join
    std::optional<net::HostPort> server;         // --server ADDR:PORT
    std::optional<net::HostPort> direct;         // --join ADDR:PORT
    std::optional<net::RoomCode> code;           // --join CODE (with a relay)
    std::uint16_t port = net::kDefaultHostPort;  // --port: a host without a relay listens here
    std::optional<float> matchSeconds;           // --match-seconds
};

class OnlineSession {
public:
    // The running session; null in a game on one device.
    static OnlineSession* active();
    // Starts the link with this player's team and formation; null with the reason in words.
    static std::unique_ptr<OnlineSession> start(const OnlineOptions& options, int team, int formation,
                                                std::string& error);
    ~OnlineSession();
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    // Takes what arrived: greetings are answered here, match messages queued on inbox().
    void pump();
    // The wait between two frames of a headless run: sends what the frame queued, sleeps until
    // `until`, and spares the next pump a read of the socket when nothing came.
    void waitUntil(std::chrono::steady_clock::time_point until);
    bool isHost() const { return options_.host; }
    // Both greetings are through: the match can be set up.
    bool ready() const { return ready_; }
    // The other game is linked now.
    bool linked() const;
    // The link is gone for good or was refused: the words to show ("room full", "connection lost").
    const std::string& failure() const { return failure_; }
    // Set each time the other game greets again after a drop (the host then sends its whole state);
    // reading it clears it.
    bool takeRejoined();
    // The guest tries its link again (same relay, same code) after losing it.
    void reconnect();
    // The match is over or left: the link ends (a Leave, then the disconnect once it is out; the
    // relay frees the room). pump() still lets it go out.
    void leave();
    // The same at once, for when nobody will pump again (the match scene goes).
    void close();
    std::deque<net::Message>& inbox() { return inbox_; }
    void send(const net::Body& body);
    // The set-up of the online match both ends play: two players, the host's team on side 1, a
    // throwaway store (nothing of the local game is paid or changed).
    MatchSetup matchSetup() const;
    const net::Welcome& welcome() const { return welcome_; }
    // The room's code once the relay gave it (a host) or the code joined (a guest); else empty.
    const std::string& roomCode() const { return roomCode_; }
    // "online.state", "online.roomCode", "online.rttMs" into the state dump.
    void dumpState(nlohmann::json& state) const;
    // The language table's key of a failure's words ("room full": "online.error.roomFull").
    static std::string failureKey(const std::string& failure);

private:
    OnlineSession() = default;
    OnlineOptions options_;
    net::LinkSettings settings_;
    std::unique_ptr<net::OnlineLink> link_;
    net::Hello mine_{};   // this player's team and formation
    net::Hello guest_{};  // the guest's (the host learns it)
    net::Welcome welcome_{};
    bool ready_ = false;
    bool rejoined_ = false;
    std::string failure_;
    std::string roomCode_;
    std::deque<net::Message> inbox_;
};

}  // namespace discup
