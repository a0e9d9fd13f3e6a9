/*
 * Wraps one ENet host and its UDP socket, opened either to listen on a port or as a client.
 * Outgoing messages are queued on the channel their own header calls for, and go out when the host
 * is serviced or flushed. Servicing also collects what came in and turns ENet's events into
 * TransportEvents for the caller. ENet's global start and stop are shared through a count of
 * EnetRuntime holders, guarded by a mutex.
 */
#include "net/Transport.h"

#include <enet/enet.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>

namespace discup::net {

namespace {
std::mutex runtimeMutex;
int runtimeHolders = 0;
bool runtimeOk = false;

void take(const ENetEvent& e, std::vector<TransportEvent>& out) {
    TransportEvent t;
    t.peer = e.peer;
    switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT:
            t.kind = TransportEvent::Kind::Connected;
            // Peers that connect to this host get their timeouts here, since connect() sets them
            // only for outgoing ones.
            setPeerTimeouts(e.peer);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            t.kind = TransportEvent::Kind::Disconnected;
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            t.kind = TransportEvent::Kind::Received;
            t.channel = static_cast<Channel>(e.channelID);
            // The bytes are copied out because a received packet belongs to the receiver, who must
            // destroy it.
            t.bytes.assign(e.packet->data, e.packet->data + e.packet->dataLength);
            enet_packet_destroy(e.packet);
            break;
        default:
            return;
    }
    out.push_back(std::move(t));
}

bool setAddress(ENetAddress& address, const std::string& host, std::uint16_t port) {
    address.port = port;
    if (host.empty()) {
        address.host = ENET_HOST_ANY;
        return true;
    }
    // Takes a numeric address or a name; resolving a name can block.
    return enet_address_set_host(&address, host.c_str()) == 0;
}
}  // namespace

std::optional<HostPort> parseHostPort(std::string_view text) {
    // Splits at the last colon. An earlier one stays in the host part and is refused by the
    // character check below, so IPv6 addresses don't pass.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) return std::nullopt;
    const std::string_view digits = text.substr(colon + 1);
    unsigned port = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The number must use up all the digits: "80x" stops at the x and is refused, as are 0 and
    // 65536.
    if (ec != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535) return std::nullopt;
    const std::string_view host = text.substr(0, colon);
    for (char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return std::nullopt;
    return HostPort{std::string(host), static_cast<std::uint16_t>(port)};
}

EnetRuntime::EnetRuntime() {
    std::lock_guard lock(runtimeMutex);
    // Only the first holder starts ENet; later ones share its result, even a failure. Once the
    // count is back to 0, the next holder tries again.
    if (runtimeHolders++ == 0) runtimeOk = enet_initialize() == 0;
    ok_ = runtimeOk;
}

EnetRuntime::~EnetRuntime() {
    std::lock_guard lock(runtimeMutex);
    if (--runtimeHolders == 0 && runtimeOk) enet_deinitialize();
}

// The 0 keeps ENet's default limit on retries; only the shortest and longest waits are changed.
void setPeerTimeouts(_ENetPeer* peer) { enet_peer_timeout(peer, 0, kPeerTimeoutMinMs, kPeerTimeoutMaxMs); }

std::unique_ptr<Transport> Transport::listen(std::uint16_t port, std::size_t maxPeers, std::string& error,
                                             const std::string& bindHost) {
    // Keeps ENet started until this function returns, as resolving and opening the host need it.
    EnetRuntime probe;
    if (!probe.ok()) return error = "ENet could not start", nullptr;
    ENetAddress address{};
    if (!setAddress(address, bindHost, port)) return error = "unknown address " + bindHost, nullptr;
    ENetHost* host = enet_host_create(&address, maxPeers, kChannelCount, 0, 0);
    if (!host) return error = "port " + std::to_string(port) + " is in use or cannot be opened", nullptr;
    return std::unique_ptr<Transport>(new Transport(host));
}

std::unique_ptr<Transport> Transport::client(std::size_t maxPeers, std::string& error, const std::string& bindHost) {
    EnetRuntime probe;
    if (!probe.ok()) return error = "ENet could not start", nullptr;
    ENetAddress address{};
    if (!bindHost.empty() && !setAddress(address, bindHost, 0)) return error = "unknown address " + bindHost, nullptr;
    // Without a bind address the socket is left unbound and the system picks its port; with one,
    // port 0 asks for the same.
    ENetHost* host = enet_host_create(bindHost.empty() ? nullptr : &address, maxPeers, kChannelCount, 0, 0);
    if (!host) return error = "no UDP socket could be opened", nullptr;
    return std::unique_ptr<Transport>(new Transport(host));
}

Transport::~Transport() {
    if (host_) {
        // Destroying the host drops its peers without telling them, so this is the last chance for
        // queued messages to leave.
        enet_host_flush(host_);
        enet_host_destroy(host_);
    }
}

_ENetPeer* Transport::connect(const HostPort& to, std::string& error) {
    ENetAddress address{};
    if (!setAddress(address, to.host, to.port)) return error = "unknown host " + to.host, nullptr;
    // Only begins the connection: success shows up later as a Connected event from service(),
    // failure as a Disconnected one.
    ENetPeer* peer = enet_host_connect(host_, &address, kChannelCount, 0);
    if (!peer)
        error = "no free connection slot";
    else
        setPeerTimeouts(peer);  // also bounds how long an address that never answers is tried
    return peer;
}

bool Transport::send(_ENetPeer* peer, std::span<const std::uint8_t> message) {
    const HeaderRead h = readHeader(message);
    const Channel channel = channelOf(h.header.type);
    const enet_uint32 flags = channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(message.data(), message.size(), flags);
    if (!packet) return false;
    // On success ENet owns the packet; on failure it is still ours to destroy. True means queued,
    // not delivered.
    if (enet_peer_send(peer, static_cast<enet_uint8>(channel), packet) < 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void Transport::service(std::uint32_t timeoutMs, std::vector<TransportEvent>& out) {
    ENetEvent e;
    // Only this first call may wait; the loop then drains events already queued. Events are
    // appended to out, which is not cleared.
    if (enet_host_service(host_, &e, timeoutMs) > 0) {
        take(e, out);
        while (enet_host_check_events(host_, &e) > 0) take(e, out);
    }
    enet_host_flush(host_);
}

void Transport::flush() { enet_host_flush(host_); }

bool Transport::waitReadable(std::chrono::steady_clock::time_point until) const {
    using namespace std::chrono;
    // A deadline already past becomes a zero wait, so the socket is still checked once.
    const nanoseconds left = std::max(nanoseconds(0), until - steady_clock::now());
    // Splits the wait into whole seconds and the nanoseconds left: 1250 ms gives 1 and 250000000.
    const timespec wait{static_cast<time_t>(duration_cast<seconds>(left).count()),
                        static_cast<long>((left % seconds(1)).count())};
    pollfd fd{host_->socket, POLLIN, 0};
    // An error waiting on the socket (a port that refused a datagram) counts: ENet's read clears it.
    return ppoll(&fd, 1, &wait, nullptr) > 0 && (fd.revents & (POLLIN | POLLERR));
}

// Queued messages go out before the disconnect, so a last message can still arrive; the host must
// be serviced meanwhile.
void Transport::disconnect(_ENetPeer* peer) { enet_peer_disconnect_later(peer, 0); }

std::uint16_t Transport::port() const { return host_->address.port; }

std::uint32_t Transport::rttMs(const _ENetPeer* peer) { return peer->roundTripTime; }

std::string Transport::addressOf(const _ENetPeer* peer) {
    char text[64] = {};
    enet_address_get_host_ip(&peer->address, text, sizeof text);
    return std::string(text) + ":" + std::to_string(peer->address.port);
}

}  // namespace discup::net
