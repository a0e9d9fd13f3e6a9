#pragma once
// The relay of online matches: rooms of two peers (the host who asked for the room and the guest
// who joined it with its code), the game messages of one passed to the other unread, and every
// limit that keeps one address from crowding out the rest or guessing its way into a room.
//
// One ENet host holds at most 4,095 peers, so the relay opens one host per 2,000 rooms, on
// consecutive ports from its own (--port P: P, P+1, ...). Players always come to P; when P's host
// is full, or the room they ask for lives on another host, they are told to ask again there
// (Redirect). A room's two peers may sit on different hosts: the relay forwards between hosts of
// its own process. Memory is bounded by --max-rooms: rooms, peers and the per-address table are
// fixed-size, made at start.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/Protocol.h"
#include "net/Transport.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetPacket;

namespace discup::net {

struct RelayLimits {
    std::size_t maxRooms = 2000;
    std::size_t roomsPerAddress = 4;
    // At 20 a minute, a guesser facing 2,000 open rooms among 2^35 codes needs 2^35 / 2000 / 20
    // minutes, 1.6 years on average, from one address.
    int joinsPerAddressPerMinute = 20;
    // Per peer; a match sends about 25 (snapshots at 20 a second while bodies move).
    int messagesPerSecond = 120;
    double aloneSeconds = 60.0;  // a room with one peer ends after this
    double idleSeconds = 300.0;  // a room where nothing was sent ends after this
    // Rooms one ENet host carries: two peers each, within ENet's 4,095 peers with room to spare
    // for peers passing through.
    std::size_t roomsPerHost = 2000;
};

inline constexpr std::size_t kPeersPerHost = 4095;

class Relay {
public:
    // Opens the relay's hosts on bindHost (empty: every address) from port on. Null with a reason
    // when a port cannot be had.
    static std::unique_ptr<Relay> open(std::uint16_t port, const RelayLimits& limits, std::string& error,
                                       const std::string& bindHost = "");
    ~Relay();

    // Handles what arrives for up to timeoutMs (returns as soon as something was handled), then the
    // room clocks. Called in a loop: what one call queues (forwards, refusals) may go out at the
    // start of the next.
    void serve(std::uint32_t timeoutMs);
    std::size_t roomCount() const { return roomsOpen_; }
    std::size_t hostCount() const { return hosts_.size(); }
    // The port players come to (the first host's).
    std::uint16_t port() const { return ports_.front(); }
    // Where the relay writes its log lines ("[info] ..." to stderr by default).
    void setLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }
    // The clock the room limits read, in seconds (tests move it).
    void setClock(std::function<double()> now) { now_ = std::move(now); }

private:
    struct Peer;
    struct Room;
    struct Address;
    Relay() = default;

    void handleConnect(std::size_t hostIndex, _ENetPeer* peer);
    void handleDisconnect(_ENetPeer* peer);
    void handleReceive(std::size_t hostIndex, _ENetPeer* peer, std::uint8_t channel, _ENetPacket* packet);
    void handleControl(std::size_t hostIndex, _ENetPeer* peer, Peer& p, const Message& m);
    void createRoom(std::size_t hostIndex, _ENetPeer* peer, Peer& p);
    void joinRoom(std::size_t hostIndex, _ENetPeer* peer, Peer& p, const RoomCode& code);
    void closeRoom(std::size_t room, RefusalCode why, bool tellHost, bool tellGuest);
    void leaveRoom(_ENetPeer* peer, Peer& p);
    void refuse(_ENetPeer* peer, RefusalCode code, bool disconnect);
    void sendControl(_ENetPeer* peer, const Body& body);
    void checkClocks();
    Address* addressOf(std::uint32_t ip, bool create);
    void pruneAddresses();
    std::size_t leastLoadedHost() const;
    double now() const;
    Peer& peerInfo(_ENetPeer* peer);
    void log(const std::string& line);

    EnetRuntime runtime_;
    RelayLimits limits_;
    std::vector<_ENetHost*> hosts_;
    std::vector<std::uint16_t> ports_;
    std::vector<std::size_t> roomsOnHost_;
    std::vector<Peer> peers_;  // kPeersPerHost per host, indexed by host and ENet's peer index
    std::vector<Room> rooms_;  // maxRooms, free ones on freeRooms_
    std::vector<std::uint32_t> freeRooms_;
    std::unordered_map<std::uint64_t, std::uint32_t> roomByCode_;
    std::unordered_map<std::uint32_t, Address> addresses_;
    std::size_t maxAddresses_ = 0;
    std::size_t roomsOpen_ = 0;
    double lastClockCheck_ = 0.0;
    std::function<void(const std::string&)> log_;
    std::function<double()> now_;
};

}  // namespace discup::net
