/*
 * Brings two players together in a room and passes their game messages between them over ENet.
 * open() starts one or more ENet hosts and sizes the tables; serve() must then be called over and
 * over, since it takes in events, sends what is queued and runs the time limits. A connection gets
 * a Peer entry, asks to create or join a room, and from then on its game messages go to the other
 * peer with only their header read. Peers, rooms and address counts refer to one another, and
 * leaveRoom() and closeRoom() keep them in step.
 */
#include "server/Relay.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>

#include "net/RoomCode.h"
#include "platform/core/Log.h"

namespace discup::net {

// State of one connection, at a fixed place in peers_ that the ENet peer's data points to. room is
// an index into rooms_, or -1 while the peer is in none.
struct Relay::Peer {
    bool used = false;
    std::uint32_t ip = 0;
    std::int32_t room = -1;
    bool isHost = false;
    MessageReader reader;
    MessageWriter writer;
    double windowStart = 0.0;  // the second the message count below belongs to
    int inWindow = 0;
    double lastNotice = -1e9;  // when this peer was last told it sends too much
    double since = 0.0;        // when it connected
};

// A place in rooms_, used again after the room closes. An open room has a host peer, while guest
// may be null. createRoom() fills the fields by position, so their order matters.
struct Relay::Room {
    bool open = false;
    RoomCode code{};
    _ENetPeer* host = nullptr;
    _ENetPeer* guest = nullptr;
    std::size_t hostIndex = 0;  // the ENet host the room's host peer came to
    double aloneSince = 0.0;    // while it has no guest
    double lastActivity = 0.0;  // the last game message either peer sent
    std::uint32_t ownerIp = 0;  // the address the room counts against
};

// What one IP address uses across all the ENet hosts. The window start lies so far back that the
// first join opens a fresh window.
struct Relay::Address {
    std::size_t peers = 0;
    std::size_t rooms = 0;
    double joinWindowStart = -1e9;
    int joins = 0;
};

namespace {
// The receive buffer a peer's share of an ENet host's socket is given.
constexpr std::size_t kReceiveBytesPerPeer = 1024;

// Packs the characters into one number, eight bits each, so up to eight of them fit without loss:
// 'A', 'B' gives 0x4142. The cast to unsigned keeps a negative char from setting all the higher
// bits.
std::uint64_t codeKey(const RoomCode& code) {
    std::uint64_t key = 0;
    for (char c : code) key = key << 8 | static_cast<unsigned char>(c);
    return key;
}

std::string ipText(std::uint32_t ip) {
    ENetAddress a{ip, 0};
    char text[64] = {};
    enet_address_get_host_ip(&a, text, sizeof text);
    return text;
}
}  // namespace

std::unique_ptr<Relay> Relay::open(std::uint16_t port, const RelayLimits& limits, std::string& error,
                                   const std::string& bindHost) {
    std::unique_ptr<Relay> relay(new Relay());
    if (!relay->runtime_.ok()) return error = "ENet could not start", nullptr;
    if (limits.maxRooms == 0) return error = "--max-rooms must be at least 1", nullptr;
    relay->limits_ = limits;
    if (limits.roomsPerHost == 0 || limits.roomsPerHost * 2 > kPeersPerHost - 32)
        return error = "an ENet host carries 1 to 2031 rooms", nullptr;
    // Rounds up: 4500 rooms at 2000 a host give (4500 + 1999) / 2000 = 3 hosts.
    const std::size_t hostCount = (limits.maxRooms + limits.roomsPerHost - 1) / limits.roomsPerHost;
    // Hosts take consecutive ports from port on, so the last one has to fit too: 65534 with three
    // hosts would reach 65536 and is turned down.
    if (std::size_t{port} + hostCount - 1 > 65535)
        return error = "not enough ports above " + std::to_string(port), nullptr;
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    if (!bindHost.empty() && enet_address_set_host(&address, bindHost.c_str()) != 0)
        return error = "unknown address " + bindHost, nullptr;
    // Two peers a room, and a few passing through (asking, refused, redirected).
    const std::size_t peersPerHost = std::min(kPeersPerHost, std::min(limits.maxRooms, limits.roomsPerHost) * 2 + 32);
    for (std::size_t i = 0; i < hostCount; ++i) {
        address.port = port == 0 ? 0 : static_cast<enet_uint16>(port + i);  // 0: any free port each
        ENetHost* host = enet_host_create(&address, peersPerHost, kChannelCount, 0, 0);
        // Returning here destroys relay, and its destructor closes the hosts opened in earlier
        // passes of this loop.
        if (!host) return error = "port " + std::to_string(address.port) + " is in use or cannot be opened", nullptr;
        // ENet's limit on connections from one IP address to this host. Both players of a room may
        // share an address, hence two a room, with four to spare: 3 rooms allow 10 connections.
        host->duplicatePeers = limits.roomsPerAddress * 2 + 4;
        // The factor 4 lets messages somewhat over the limit arrive, so that handleReceive() can
        // answer them with a refusal.
        host->maximumPacketSize = kMaxMessageBytes * 4;  // larger ones ENet drops itself
        // Room for what arrives while the relay is busy or off its core: at 2,000 rooms some 40,000
        // datagrams a second come in, and ENet's own 256 KB hold a few milliseconds of them; what
        // overflows is lost, and ENet resends reliable messages only after a round trip or more.
        // (The kernel caps it at net.core.rmem_max.)
        enet_socket_set_option(
            host->socket, ENET_SOCKOPT_RCVBUF,
            static_cast<int>(std::max<std::size_t>(256 * 1024, peersPerHost * kReceiveBytesPerPeer)));
        relay->hosts_.push_back(host);
        // Read back from the host, because with port 0 the system picks the number. Redirect
        // messages send clients to these ports.
        relay->ports_.push_back(host->address.port);
    }
    relay->roomsOnHost_.assign(relay->hosts_.size(), 0);
    // Must keep its size from here on: each ENet peer's data points into this vector, and growing
    // it would leave those pointers dangling.
    relay->peers_.resize(relay->hosts_.size() * peersPerHost);
    relay->rooms_.resize(limits.maxRooms);
    // Filled from the top down, because createRoom() takes from the back: room 0 is handed out
    // first.
    for (std::size_t i = limits.maxRooms; i-- > 0;) relay->freeRooms_.push_back(static_cast<std::uint32_t>(i));
    relay->roomByCode_.reserve(limits.maxRooms);
    relay->maxAddresses_ = relay->peers_.size() * 2;
    relay->addresses_.reserve(relay->maxAddresses_);
    return relay;
}

// ENet is still running here, since runtime_ is a member and is destroyed only after this body.
Relay::~Relay() {
    for (ENetHost* host : hosts_) {
        enet_host_flush(host);
        enet_host_destroy(host);
    }
}

double Relay::now() const {
    if (now_) return now_();
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed, so windows and time limits
    // measure real waiting. Only differences between two readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Relay::log(const std::string& line) {
    if (log_)
        log_(line);
    else
        Log::info(line);
}

Relay::Peer& Relay::peerInfo(_ENetPeer* peer) { return *static_cast<Peer*>(peer->data); }

// One pass: waits up to timeoutMs for traffic, handles the events that are ready, then checks the
// time limits if a second has gone by. With one host ENet does the waiting; with several, a select
// over their sockets does, as waiting inside one host would hold up the others.
void Relay::serve(std::uint32_t timeoutMs) {
    ENetEvent e;
    auto handle = [&](std::size_t h) {
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT:
                handleConnect(h, e.peer);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                handleDisconnect(e.peer);
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                handleReceive(h, e.peer, e.channelID, e.packet);
                break;
            default:
                break;
        }
    };
    if (hosts_.size() == 1) {
        // What the last call queued (the forwards, the refusals) goes out first thing in this one:
        // ENet sends before it reads or waits, so no pass of its own over the host's peers is spent
        // on a flush in between.
        if (enet_host_service(hosts_[0], &e, timeoutMs) > 0) {
            handle(0);
            while (enet_host_check_events(hosts_[0], &e) > 0) handle(0);
        }
    } else {
        ENetSocketSet set;
        ENET_SOCKETSET_EMPTY(set);
        ENetSocket highest = 0;
        for (ENetHost* host : hosts_) {
            ENET_SOCKETSET_ADD(set, host->socket);
            highest = std::max(highest, host->socket);
        }
        enet_socketset_select(highest, &set, nullptr, timeoutMs);
        // Each host is serviced even if its socket had nothing to read, because ENet also does its
        // resends and timeouts in this call.
        for (std::size_t h = 0; h < hosts_.size(); ++h) {
            if (enet_host_service(hosts_[h], &e, 0) > 0) {
                handle(h);
                while (enet_host_check_events(hosts_[h], &e) > 0) handle(h);
            }
        }
        // Here the wait comes before any host sends: what is queued goes out now.
        for (ENetHost* host : hosts_) enet_host_flush(host);
    }
    // Going through all rooms and peers on each pass would be wasteful, so limits are checked at
    // most once a second and may take effect that much late.
    if (now() - lastClockCheck_ >= 1.0) {
        lastClockCheck_ = now();
        checkClocks();
    }
}

void Relay::handleConnect(std::size_t hostIndex, _ENetPeer* peer) {
    // Each host owns an equal block of peers_. With 232 places a host, place 8 of host 1 is slot
    // 240. checkClocks() runs this sum backwards.
    const std::size_t slot = hostIndex * (peers_.size() / hosts_.size()) + (peer - hosts_[hostIndex]->peers);
    Peer& p = peers_[slot];
    p = Peer{};
    p.used = true;
    p.ip = peer->address.host;
    p.windowStart = p.since = now();
    // Has to be set before the address test below: refuse() sends through sendControl(), which
    // does nothing for a peer without data.
    peer->data = &p;
    setPeerTimeouts(peer);
    Address* a = addressOf(p.ip, true);
    if (!a) {
        log("address table full: refusing " + ipText(p.ip));
        refuse(peer, RefusalCode::ServerFull, true);
        return;
    }
    ++a->peers;
}

void Relay::handleDisconnect(_ENetPeer* peer) {
    if (!peer->data) return;
    Peer& p = peerInfo(peer);
    // Comes before the entry is wiped, because it needs the peer's room to tell the other player
    // and free the place.
    leaveRoom(peer, p);
    if (Address* a = addressOf(p.ip, false); a && a->peers > 0) --a->peers;
    p = Peer{};
    peer->data = nullptr;
}

// Takes a message through its checks, cheapest first: rate, size and channel, header, then either
// a control message for the relay or a game message for the other peer. Each refusal ends the
// call; only another protocol version also ends the connection.
void Relay::handleReceive(std::size_t hostIndex, _ENetPeer* peer, std::uint8_t channel, _ENetPacket* packet) {
    // Frees the packet on every way out of the method, unless ENet has taken it over and the
    // pointer was cleared.
    struct Drop {
        _ENetPacket* packet;
        ~Drop() {
            if (packet) enet_packet_destroy(packet);
        }
    } drop{packet};
    if (!peer->data) return;
    Peer& p = peerInfo(peer);
    const double t = now();
    // The count starts afresh with the first message at least a second after the window opened.
    // Messages over the limit still count but are dropped; with a limit of 60 the 61st gets a
    // notice, and further notices are at least a second apart so the answers do not become a flood
    // themselves.
    if (t - p.windowStart >= 1.0) p.windowStart = t, p.inWindow = 0;
    if (++p.inWindow > limits_.messagesPerSecond) {
        if (t - p.lastNotice >= 1.0) {
            p.lastNotice = t;
            refuse(peer, RefusalCode::TooManyMessages, false);
        }
        return;
    }
    const std::span<const std::uint8_t> bytes(packet->data, packet->dataLength);
    if (bytes.size() > kMaxMessageBytes || channel >= kChannelCount) {
        refuse(peer, RefusalCode::MessageTooLarge, false);
        return;
    }
    const HeaderRead h = readHeader(bytes);
    if (h.error == ReadError::OtherVersion) {
        refuse(peer, RefusalCode::OtherVersion, true);
        return;
    }
    if (h.error != ReadError::None) {
        refuse(peer, RefusalCode::BadMessage, false);
        return;
    }
    // Only control messages are parsed in full. Game messages are passed on as they came, so the
    // relay need not know what is in them.
    if (isRelayControl(h.header.type)) {
        const ReadResult r = p.reader.read(bytes, static_cast<Channel>(channel));
        if (!r.message) {
            refuse(peer, RefusalCode::BadMessage, false);
            return;
        }
        handleControl(hostIndex, peer, p, *r.message);
        return;
    }
    if (p.room < 0) {
        refuse(peer, RefusalCode::NotInRoom, false);
        return;
    }
    Room& room = rooms_[p.room];
    room.lastActivity = t;
    _ENetPeer* other = p.isHost ? room.guest : room.host;
    // The received packet itself is sent on, on the same channel and without a copy. ENet takes
    // ownership only when the send returns 0; otherwise, or with no other peer, drop frees it.
    if (other && enet_peer_send(other, channel, packet) == 0) drop.packet = nullptr;  // ENet owns it now
}

void Relay::handleControl(std::size_t hostIndex, _ENetPeer* peer, Peer& p, const Message& m) {
    // A peer can be in one room at a time and has nothing more to ask of the relay once in it, so
    // this also stops a host from joining its own room.
    if (p.room >= 0) {
        refuse(peer, RefusalCode::BadMessage, false);
        return;
    }
    if (std::holds_alternative<CreateRoom>(m.body)) {
        createRoom(hostIndex, peer, p);
    } else if (const auto* join = std::get_if<JoinRoom>(&m.body)) {
        joinRoom(hostIndex, peer, p, join->code);
    } else {
        refuse(peer, RefusalCode::BadMessage, false);
    }
}

// On a tie the first host wins: loads 3, 1, 1 give index 1.
std::size_t Relay::leastLoadedHost() const {
    return std::min_element(roomsOnHost_.begin(), roomsOnHost_.end()) - roomsOnHost_.begin();
}

// Every test comes before the first change to the tables, so a refusal or redirect has nothing to
// undo.
void Relay::createRoom(std::size_t hostIndex, _ENetPeer* peer, Peer& p) {
    Address* a = addressOf(p.ip, false);
    if (a && a->rooms >= limits_.roomsPerAddress) {
        log("refused a room to " + ipText(p.ip) + ": " + refusalText(RefusalCode::TooManyRooms));
        refuse(peer, RefusalCode::TooManyRooms, true);
        return;
    }
    if (freeRooms_.empty()) {
        log("refused a room: " + std::string(refusalText(RefusalCode::ServerFull)));
        refuse(peer, RefusalCode::ServerFull, true);
        return;
    }
    if (roomsOnHost_[hostIndex] >= limits_.roomsPerHost) {
        // A host with space exists here. A free place means fewer than maxRooms rooms are open,
        // and the hosts together hold at least maxRooms, so the least loaded one is below its
        // limit. The client has to connect again at the port it is given.
        const std::size_t other = leastLoadedHost();
        sendControl(peer, Redirect{ports_[other]});
        enet_peer_disconnect_later(peer, 0);
        return;
    }
    RoomCode code = newRoomCode();
    // Draws up to 16 more codes when one is already in use; the test after the loop catches the
    // case where the last is taken too. Two open rooms with one code would make joins ambiguous.
    for (int tries = 0; roomByCode_.count(codeKey(code)) && tries < 16; ++tries) code = newRoomCode();
    if (roomByCode_.count(codeKey(code))) {
        refuse(peer, RefusalCode::ServerFull, true);
        return;
    }
    const std::uint32_t index = freeRooms_.back();
    freeRooms_.pop_back();
    Room& room = rooms_[index];
    room = Room{true, code, peer, nullptr, hostIndex, now(), now(), p.ip};
    roomByCode_.emplace(codeKey(code), index);
    ++roomsOnHost_[hostIndex];
    ++roomsOpen_;
    if (a) ++a->rooms;
    p.room = static_cast<std::int32_t>(index);
    p.isHost = true;
    sendControl(peer, RoomCreated{code});
}

// Puts a peer into the room with this code, provided its address has joins left in the current
// minute, the room exists, it belongs to the same ENet host and its guest place can be had.
void Relay::joinRoom(std::size_t hostIndex, _ENetPeer* peer, Peer& p, const RoomCode& code) {
    Address* a = addressOf(p.ip, false);
    const double t = now();
    if (a) {
        if (t - a->joinWindowStart >= 60.0) a->joinWindowStart = t, a->joins = 0;
        if (a->joins >= limits_.joinsPerAddressPerMinute) {
            log("refused a join from " + ipText(p.ip) + ": " + refusalText(RefusalCode::TooManyJoins));
            refuse(peer, RefusalCode::TooManyJoins, true);
            return;
        }
        // Counted before the code is looked up, so wrong codes use up the allowance too, and so
        // does a join that is answered with a redirect.
        ++a->joins;
    }
    const auto found = roomByCode_.find(codeKey(code));
    if (found == roomByCode_.end()) {
        refuse(peer, RefusalCode::NoSuchRoom, true);
        return;
    }
    Room& room = rooms_[found->second];
    // Both peers of a room have to be on the same ENet host, so a client that came to another one
    // is sent to the room's port.
    if (room.hostIndex != hostIndex) {
        sendControl(peer, Redirect{ports_[room.hostIndex]});
        enet_peer_disconnect_later(peer, 0);
        return;
    }
    if (room.guest) {
        // The same machine coming back before its old connection timed out takes its place.
        if (room.guest->address.host != peer->address.host) {
            refuse(peer, RefusalCode::RoomFull, true);
            return;
        }
        _ENetPeer* old = room.guest;
        // Detaches the old connection first, so that its later disconnect event finds no room and
        // does not throw out the new guest. The host gets PeerJoined for the newcomer without a
        // PeerLeft before it.
        peerInfo(old).room = -1;
        room.guest = nullptr;
        enet_peer_disconnect_later(old, 0);
    }
    room.guest = peer;
    room.lastActivity = t;
    p.room = static_cast<std::int32_t>(found->second);
    p.isHost = false;
    sendControl(peer, RoomJoined{});
    sendControl(room.host, PeerJoined{});
}

// Does nothing for a peer in no room. When the host leaves, the room closes; when the guest
// leaves, it stays open for another one.
void Relay::leaveRoom(_ENetPeer* peer, Peer& p) {
    if (p.room < 0) return;
    const std::size_t index = static_cast<std::size_t>(p.room);
    p.room = -1;
    Room& room = rooms_[index];
    if (p.isHost) {
        // Cleared so that closeRoom() passes over the peer that is already going.
        room.host = nullptr;
        log("room closed: the host left");
        if (room.guest) sendControl(room.guest, PeerLeft{});
        // The guest has just been told PeerLeft, so closeRoom() sends it no refusal and only
        // disconnects it; the reason given goes unsent.
        closeRoom(index, RefusalCode::NoSuchRoom, false, false);
    } else if (room.guest == peer) {
        room.guest = nullptr;
        // The waiting time starts again, so the host gets the full span to find another guest.
        room.aloneSince = now();
        sendControl(room.host, PeerLeft{});
    }
}

// Frees a room and everything that counts it. The two flags choose which peers are told why; both
// are disconnected in any case, once their queued messages are out.
void Relay::closeRoom(std::size_t index, RefusalCode why, bool tellHost, bool tellGuest) {
    Room& room = rooms_[index];
    for (auto [peer, tell] : {std::pair{room.host, tellHost}, std::pair{room.guest, tellGuest}}) {
        if (!peer) continue;
        if (tell) sendControl(peer, Refused{why});
        // The disconnect events arrive later, when this place may already hold another room, so
        // the peers must not keep its index.
        if (peer->data) peerInfo(peer).room = -1;
        enet_peer_disconnect_later(peer, 0);
    }
    if (Address* a = addressOf(room.ownerIp, false); a && a->rooms > 0) --a->rooms;
    roomByCode_.erase(codeKey(room.code));
    --roomsOnHost_[room.hostIndex];
    --roomsOpen_;
    // Wiped last, as the steps above still need the room's owner address, code and host index.
    room = Room{};
    freeRooms_.push_back(static_cast<std::uint32_t>(index));
}

void Relay::refuse(_ENetPeer* peer, RefusalCode code, bool disconnect) {
    sendControl(peer, Refused{code});
    // The delayed form sends what is queued before closing, so the refusal still reaches the peer.
    if (disconnect) enet_peer_disconnect_later(peer, 0);
}

void Relay::sendControl(_ENetPeer* peer, const Body& body) {
    if (!peer->data) return;
    const std::vector<std::uint8_t> bytes = peerInfo(peer).writer.write(body);
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // A failed send leaves the packet with the caller, so it has to be freed here.
    if (packet && enet_peer_send(peer, static_cast<enet_uint8>(Channel::Reliable), packet) < 0)
        enet_packet_destroy(packet);
}

void Relay::checkClocks() {
    const double t = now();
    for (std::size_t i = 0; i < rooms_.size(); ++i) {
        const Room& room = rooms_[i];
        if (!room.open) continue;
        // The waiting limit applies only while there is no guest. The idle limit applies to any
        // open room and is put off by game messages from either side.
        if (!room.guest && t - room.aloneSince >= limits_.aloneSeconds) {
            log("room closed: " + std::string(refusalText(RefusalCode::RoomExpired)));
            closeRoom(i, RefusalCode::RoomExpired, true, true);
        } else if (t - room.lastActivity >= limits_.idleSeconds) {
            log("room closed: " + std::string(refusalText(RefusalCode::RoomIdle)));
            closeRoom(i, RefusalCode::RoomIdle, true, true);
        }
    }
    // A peer that asked for no room in that time is no game of ours (a game asks as it connects):
    // it would hold its slot, one of the few an ENet host has, for as long as it stays.
    const std::size_t perHost = peers_.size() / hosts_.size();
    for (std::size_t slot = 0; slot < peers_.size(); ++slot) {
        Peer& p = peers_[slot];
        if (!p.used || p.room >= 0 || t - p.since < limits_.aloneSeconds) continue;
        // The sum of handleConnect() backwards: with 232 places a host, slot 240 is host 1, place
        // 8.
        _ENetPeer* peer = hosts_[slot / perHost]->peers + slot % perHost;
        // Peers of rooms closed just above are in no room now but already disconnecting. The state
        // test skips them, since enet_peer_disconnect() would discard the refusal still queued for
        // them.
        if (peer->data != &p || peer->state != ENET_PEER_STATE_CONNECTED) continue;
        log("dropped " + ipText(p.ip) + ": no room asked for in " + std::to_string(int(limits_.aloneSeconds)) + " s");
        enet_peer_disconnect(peer, 0);
    }
    pruneAddresses();
}

// Finds an address's entry, or adds one if create is set. It returns null for an unknown address
// without create, and for a new one when the table is full even after pruning, so callers have to
// test the result.
Relay::Address* Relay::addressOf(std::uint32_t ip, bool create) {
    auto it = addresses_.find(ip);
    if (it != addresses_.end()) return &it->second;
    if (!create) return nullptr;
    if (addresses_.size() >= maxAddresses_) pruneAddresses();
    if (addresses_.size() >= maxAddresses_) return nullptr;
    return &addresses_[ip];
}

void Relay::pruneAddresses() {
    const double t = now();
    std::erase_if(addresses_, [&](const auto& entry) {
        const Address& a = entry.second;
        // An entry outlives its last peer until its join window is a minute old, so reconnecting
        // does not reset the count of joins. One that never joined can go as soon as it has no
        // peers or rooms.
        return a.peers == 0 && a.rooms == 0 && t - a.joinWindowStart >= 60.0;
    });
}

}  // namespace discup::net
