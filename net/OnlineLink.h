#pragma once
// One game's end of an online match: the connection to the other game, straight or through the
// relay, with the relay's room messages handled here. The game sees only the other game's messages
// and a few events: the room code, the peer arriving or going, a refusal, the link lost.
//
// A host without a relay listens on its port (default 7778) and answers local-network discovery
// there; a host with one asks it for a room. A guest connects to the host's address, or to the
// relay with the room's code.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/Protocol.h"
#include "net/Transport.h"

namespace discup::net {

inline constexpr std::uint16_t kDefaultServerPort = 7777;
inline constexpr std::uint16_t kDefaultHostPort = 7778;

enum class LinkRole { Host, Guest };

struct LinkSettings {
    LinkRole role = LinkRole::Host;
    std::optional<HostPort> server;         // through this relay
    std::optional<HostPort> direct;         // a guest without a relay: the host's address
    std::optional<RoomCode> code;           // a guest with a relay: the room's code
    std::uint16_t port = kDefaultHostPort;  // a host without a relay listens here
    std::string bindHost;                   // the local address to use (empty: any)
    std::int16_t team = 0;                  // what a discovery answer shows of the host
};

enum class LinkState {
    Connecting,  // reaching the relay or the host
    Waiting,     // a host with no guest (yet, or again)
    Connected,   // the two games are linked
    PeerGone,    // the other game left or dropped; it may come back
    Lost,        // this end lost the relay or the host
    Refused,     // turned away; refusal() says why
    Closed,      // this end left (the match is over): nothing more is sent or taken
};
// "connecting", "waiting", "connected", "peer-gone", "lost", "refused", "closed" (the state dump's
// words).
const char* linkStateName(LinkState s);

struct LinkEvent {
    enum class Kind {
        RoomCode,     // a host through a relay has its code (text)
        Listening,    // a host without a relay listens (text: the port)
        PeerArrived,  // the other game is there (again)
        PeerGone,     // it left or dropped
        Received,     // message holds the other game's message
        BadMessage,   // the other end sent something the reader refused (text: why)
        Refused,      // turned away (text: the words to show)
        Lost,         // the relay or the host is gone, or never answered (text: the words)
    } kind = Kind::Received;
    std::optional<Message> message;
    std::string text;
};

class OnlineLink {
public:
    // Starts connecting (or listening). Null with a reason when the port or the name is unusable.
    static std::unique_ptr<OnlineLink> start(const LinkSettings& settings, std::string& error);
    ~OnlineLink();

    // Takes what arrived, waiting up to timeoutMs for the first event.
    void poll(std::uint32_t timeoutMs, std::vector<LinkEvent>& out);
    // The wait between two frames: sends what the frame queued, then waits until `until`. What
    // arrives meanwhile is read by the next poll; a poll after a wait in which nothing arrived
    // only sends (ENet's resends and timeouts still run every kServiceMs).
    void waitUntil(std::chrono::steady_clock::time_point until);
    static constexpr std::uint32_t kServiceMs = 100;
    // Sends one message to the other game; false when there is no other game now.
    bool send(const Body& body);
    // Sends what is queued.
    void flush() { transport_->flush(); }
    LinkState state() const { return state_; }
    const std::string& roomCode() const { return roomCode_; }
    // The round trip to the other game's connection (the relay's or the host's), in milliseconds.
    int rttMs() const;
    const std::string& refusal() const { return refusal_; }
    // Ends the connection at once, after a Leave when linked (which the other end may miss: it drops
    // what it has not yet handed on when the disconnect comes with it). The state is Closed from now.
    void close();
    // Ends the connection once what is queued has gone out, after a Leave when linked (the relay
    // then frees the room); the link must still be polled for that. The state is Closed from now.
    void leave();

private:
    OnlineLink() = default;
    void connectTo(const HostPort& to);
    void onConnected(_ENetPeer* peer, std::vector<LinkEvent>& out);
    void onDisconnected(_ENetPeer* peer, std::vector<LinkEvent>& out);
    void onReceived(_ENetPeer* peer, Channel channel, const std::vector<std::uint8_t>& bytes,
                    std::vector<LinkEvent>& out);
    void sendTo(_ENetPeer* peer, const Body& body);
    void peerArrived(std::vector<LinkEvent>& out);
    // A host without a relay: it listens for its guest.
    bool listens() const { return settings_.role == LinkRole::Host && !settings_.server; }

    LinkSettings settings_;
    std::unique_ptr<Transport> transport_;
    _ENetPeer* upstream_ = nullptr;  // the relay, or the host (a direct guest), or the guest (a direct host)
    _ENetPeer* connecting_ = nullptr;
    LinkState state_ = LinkState::Connecting;
    std::string roomCode_;
    std::string refusal_;
    MessageReader reader_;
    MessageWriter writer_;
    std::optional<HostPort> redirect_;  // the relay asked to go to this port
    bool everLinked_ = false;
    bool announced_ = false;
    std::uint32_t nextPingMs_ = 0;
    bool quiet_ = false;               // the last wait saw nothing arrive
    std::uint32_t lastServiceMs_ = 0;  // when ENet last read the socket and ran its timers
    int lastRttMs_ = -1;               // -1 until the first answer
};

// Finds hosts on the local network: a broadcast, asked again every half second while it is polled
// (a question or an answer lost on a busy network is not the end of the search), and the answers as
// they come.
struct FoundGame {
    HostPort address;  // where to --join
    std::int16_t team = 0;
};
class LanSearch {
public:
    // Sends the question to broadcastHost:port (255.255.255.255 by default). Null with a reason
    // when no socket can be had.
    static std::unique_ptr<LanSearch> start(std::string& error, const std::string& broadcastHost = "255.255.255.255",
                                            std::uint16_t port = kDefaultHostPort);
    ~LanSearch();
    // Reads the answers that came, waiting up to timeoutMs; each game once.
    void poll(std::uint32_t timeoutMs);
    const std::vector<FoundGame>& games() const { return games_; }
    static constexpr std::uint32_t kAskAgainMs = 500;

private:
    LanSearch() = default;
    bool ask();
    EnetRuntime runtime_;
    int socket_ = -1;
    std::string broadcastHost_;
    std::uint16_t port_ = 0;
    std::uint32_t nextAskMs_ = 0;
    std::vector<FoundGame> games_;
};

}  // namespace discup::net
