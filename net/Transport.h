#pragma once
// The ENet side of online play: one UDP host, two channels (Channel::Reliable, reliable and
// ordered; Channel::Unreliable, sequenced), events drained in batches. Used by the games and the
// load generator; the relay drives ENet itself, to forward packets without copying them.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/Protocol.h"

struct _ENetHost;
struct _ENetPeer;

namespace discup::net {

// "HOST:PORT" (a name or an IPv4 address, a port 1..65535).
struct HostPort {
    std::string host;
    std::uint16_t port = 0;
};
std::optional<HostPort> parseHostPort(std::string_view text);

// enet_initialize once per process, enet_deinitialize with the last holder.
class EnetRuntime {
public:
    EnetRuntime();
    ~EnetRuntime();
    EnetRuntime(const EnetRuntime&) = delete;
    EnetRuntime& operator=(const EnetRuntime&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// How long ENet waits for a peer that stopped answering before it reports a disconnect: a few
// seconds, so that a dropped player is noticed within the match's pause count-down.
inline constexpr std::uint32_t kPeerTimeoutMinMs = 3000;
inline constexpr std::uint32_t kPeerTimeoutMaxMs = 6000;
// Sets those timeouts on an ENet peer.
void setPeerTimeouts(_ENetPeer* peer);

struct TransportEvent {
    enum class Kind { Connected, Disconnected, Received } kind = Kind::Received;
    _ENetPeer* peer = nullptr;
    Channel channel = Channel::Reliable;
    std::vector<std::uint8_t> bytes;
};

class Transport {
public:
    // A host that accepts up to maxPeers on bindHost:port (bindHost empty: every address; port 0:
    // any free port). Null with a reason in error when the port cannot be had.
    static std::unique_ptr<Transport> listen(std::uint16_t port, std::size_t maxPeers, std::string& error,
                                             const std::string& bindHost = "");
    // A host that only connects out, up to maxPeers, from bindHost (empty: any address).
    static std::unique_ptr<Transport> client(std::size_t maxPeers, std::string& error,
                                             const std::string& bindHost = "");
    ~Transport();

    // Starts connecting; the Connected event (or Disconnected, when it cannot) comes from service().
    // Null with a reason when the name does not resolve or no peer slot is free.
    _ENetPeer* connect(const HostPort& to, std::string& error);
    // Queues a whole message on its channel; false when ENet refuses it.
    bool send(_ENetPeer* peer, std::span<const std::uint8_t> message);
    // Waits up to timeoutMs for an event, then takes every queued one and sends what is queued.
    void service(std::uint32_t timeoutMs, std::vector<TransportEvent>& out);
    // Sends what is queued now.
    void flush();
    // Waits until a datagram is there to read or `until` comes, whichever is first (to the
    // nanosecond: it can pace frames); true when one is there (or an error waits to be read).
    // Reads nothing.
    bool waitReadable(std::chrono::steady_clock::time_point until) const;
    // Ends a peer's connection after what is queued for it.
    void disconnect(_ENetPeer* peer);
    std::uint16_t port() const;
    _ENetHost* host() const { return host_; }
    // The peer's mean round-trip time in milliseconds.
    static std::uint32_t rttMs(const _ENetPeer* peer);
    // The peer's address as text ("127.0.0.1:7777").
    static std::string addressOf(const _ENetPeer* peer);

private:
    explicit Transport(_ENetHost* host) : host_(host) {}
    EnetRuntime runtime_;
    _ENetHost* host_ = nullptr;
};

}  // namespace discup::net
