/*
 * Drives one end of an online match over ENet, and searches the local network for hosts.
 * OnlineLink::start either listens or begins a connection; poll then hands each transport event to
 * onConnected, onDisconnected or onReceived, which move state_ and append events to the caller's
 * list in the order things happened. Every message for the other end is numbered by writer_, and
 * what upstream_ sends passes through reader_, so both restart with a new connection. LanSearch
 * works outside those connections: it sends a Discover datagram, and answerDiscovery replies from
 * the table of listening hosts that start and the destructor maintain under a mutex.
 */
#include "net/OnlineLink.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "net/RoomCode.h"

namespace discup::net {

namespace {

// The count is cut to 32 bits and wraps after about 49.7 days, so times are compared by their
// difference and not directly. With a deadline of 0xFFFFFFFB and a clock of 5, the subtraction
// gives 10, and the deadline counts as passed.
std::uint32_t clockMs() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// One datagram outside ENet's connections: a discovery question or its answer.
bool sendDatagram(ENetSocket socket, const ENetAddress& to, const std::vector<std::uint8_t>& bytes) {
    ENetBuffer buffer;
    // ENetBuffer holds a non-const pointer because it also serves for receiving; sending only
    // reads the bytes.
    buffer.data = const_cast<std::uint8_t*>(bytes.data());
    buffer.dataLength = bytes.size();
    return enet_socket_send(socket, &to, &buffer, 1) >= 0;
}

// What a listening host tells a discovery question, by ENet host (ENet's intercept callback takes
// no user data).
std::mutex answersMutex;
// Guarded by answersMutex. The key is a raw pointer, so an entry must go before its ENet host is
// freed.
std::unordered_map<const ENetHost*, DiscoverReply> answers;

// ENet calls this for each raw datagram before handling it. Returning 0 lets ENet go on with the
// datagram, 1 tells it the datagram is dealt with. A valid game message that is not a question is
// therefore swallowed without an answer.
int answerDiscovery(ENetHost* host, ENetEvent*) {
    const std::span<const std::uint8_t> bytes(host->receivedData, host->receivedDataLength);
    const ReadResult r = decode(bytes);
    if (!r.message || r.error != ReadError::None) return 0;  // ENet's own datagram
    if (!std::holds_alternative<Discover>(r.message->body)) return 1;
    DiscoverReply reply;
    {
        // The reply is copied under the lock and sent after it is released, so the mutex is not
        // held during a socket call.
        std::lock_guard lock(answersMutex);
        const auto it = answers.find(host);
        if (it == answers.end()) return 1;
        reply = it->second;
    }
    sendDatagram(host->socket, host->receivedAddress, encode(reply));
    return 1;
}

// Notices from the relay that leave the link as it was.
bool isNotice(RefusalCode code) {
    // onReceived reports these as BadMessage and goes on; any other code moves the link to
    // Refused.
    return code == RefusalCode::TooManyMessages || code == RefusalCode::MessageTooLarge ||
           code == RefusalCode::BadMessage || code == RefusalCode::NotInRoom;
}

LinkEvent event(LinkEvent::Kind kind, std::string text = {}) {
    LinkEvent e;
    e.kind = kind;
    e.text = std::move(text);
    return e;
}

}  // namespace

const char* linkStateName(LinkState s) {
    switch (s) {
        case LinkState::Connecting:
            return "connecting";
        case LinkState::Waiting:
            return "waiting";
        case LinkState::Connected:
            return "connected";
        case LinkState::PeerGone:
            return "peer-gone";
        case LinkState::Lost:
            return "lost";
        case LinkState::Refused:
            return "refused";
        case LinkState::Closed:
            return "closed";
    }
    // Reached only by a value outside the enum, since each state returns above.
    return "unknown";
}

// For a listening host the state is Waiting on return. For the others it stays Connecting: the
// connection has only been begun, and a later poll completes it in onConnected.
std::unique_ptr<OnlineLink> OnlineLink::start(const LinkSettings& settings, std::string& error) {
    std::unique_ptr<OnlineLink> link(new OnlineLink());
    link->settings_ = settings;
    if (link->listens()) {
        link->transport_ = Transport::listen(settings.port, 4, error, settings.bindHost);
        if (!link->transport_) return nullptr;
        {
            std::lock_guard lock(answersMutex);
            // The entry is in place before the intercept is installed, so the first question
            // already finds its answer.
            answers[link->transport_->host()] = DiscoverReply{link->transport_->port(), settings.team};
        }
        link->transport_->host()->intercept = answerDiscovery;
        link->state_ = LinkState::Waiting;
        return link;
    }
    // A Host that gets this far has a relay, because listens() was false, so only a guest's
    // settings need checking here.
    if (settings.role == LinkRole::Guest && !settings.direct && !(settings.server && settings.code))
        return error = "a guest needs the host's address, or a relay and a room code", nullptr;
    link->transport_ = Transport::client(2, error, settings.bindHost);
    if (!link->transport_) return nullptr;
    // The relay takes precedence when both addresses are given.
    const HostPort to = settings.server ? *settings.server : *settings.direct;
    link->connecting_ = link->transport_->connect(to, error);
    if (!link->connecting_) return nullptr;
    return link;
}

// The body runs while transport_ still exists, so close() can say goodbye and the host pointer is
// still a valid key to erase. Erasing does nothing for a link that never listened.
OnlineLink::~OnlineLink() {
    close();
    if (transport_) {
        std::lock_guard lock(answersMutex);
        answers.erase(transport_->host());
    }
}

// Calling this again, or after leave(), sends no second Leave, because the state is then no longer
// Connected. After leave() it still cuts an upstream_ whose slower disconnect has not finished.
void OnlineLink::close() {
    if (!transport_) return;
    if (upstream_ && state_ == LinkState::Connected) {
        sendTo(upstream_, Leave{});
        transport_->flush();  // a disconnect drops what is still queued
    }
    for (ENetPeer* peer : {upstream_, connecting_})
        if (peer) enet_peer_disconnect(peer, 0);
    transport_->flush();
    upstream_ = connecting_ = nullptr;
    state_ = LinkState::Closed;
}

// upstream_ is kept so that onDisconnected can clear it when the disconnect completes. A
// connection still being made has no messages queued and is dropped at once.
void OnlineLink::leave() {
    if (!transport_ || state_ == LinkState::Closed) return;
    if (upstream_ && state_ == LinkState::Connected) sendTo(upstream_, Leave{});
    if (upstream_) transport_->disconnect(upstream_);
    if (connecting_) enet_peer_disconnect(connecting_, 0);
    connecting_ = nullptr;
    state_ = LinkState::Closed;
    transport_->flush();
}

int OnlineLink::rttMs() const { return lastRttMs_; }

void OnlineLink::connectTo(const HostPort& to) {
    std::string error;
    reader_ = MessageReader{};  // a new connection numbers from the start
    writer_ = MessageWriter{};
    connecting_ = transport_->connect(to, error);
    // No event is pushed here: onDisconnected sees the Lost state and reports it.
    if (!connecting_) state_ = LinkState::Lost, refusal_ = error;
}

void OnlineLink::sendTo(_ENetPeer* peer, const Body& body) { transport_->send(peer, writer_.write(body)); }

void OnlineLink::peerArrived(std::vector<LinkEvent>& out) {
    reader_.resetGame();
    writer_.resetGame();
    state_ = LinkState::Connected;
    everLinked_ = true;
    // The first ping is due at once, so the same poll sends it and a round trip is known early.
    nextPingMs_ = clockMs();
    out.push_back(event(LinkEvent::Kind::PeerArrived));
}

// True means the message was queued, not that it arrived. It goes out with the next flush, poll or
// waitUntil.
bool OnlineLink::send(const Body& body) {
    if (state_ != LinkState::Connected || !upstream_) return false;
    sendTo(upstream_, body);
    return true;
}

void OnlineLink::poll(std::uint32_t timeoutMs, std::vector<LinkEvent>& out) {
    // start() has no event list to fill, so its outcome is reported by the first poll.
    if (!announced_) {
        announced_ = true;
        if (state_ == LinkState::Waiting)
            out.push_back(event(LinkEvent::Kind::Listening, std::to_string(transport_->port())));
        if (state_ == LinkState::Lost) out.push_back(event(LinkEvent::Kind::Lost, refusal_));
    }
    std::vector<TransportEvent> events;
    // After a quiet wait, a poll 99 ms after the last service only flushes, and one at 100 ms
    // services again. quiet_ is cleared below, so each skip needs a quiet wait of its own.
    const bool skip = quiet_ && timeoutMs == 0 && clockMs() - lastServiceMs_ < kServiceMs;
    quiet_ = false;
    if (skip) {
        transport_->flush();
    } else {
        transport_->service(timeoutMs, events);
        lastServiceMs_ = clockMs();
    }
    for (TransportEvent& e : events) {
        switch (e.kind) {
            case TransportEvent::Kind::Connected:
                onConnected(e.peer, out);
                break;
            case TransportEvent::Kind::Disconnected:
                onDisconnected(e.peer, out);
                break;
            case TransportEvent::Kind::Received:
                onReceived(e.peer, e.channel, e.bytes, out);
                break;
        }
    }
    if (state_ == LinkState::Connected && upstream_ && static_cast<std::int32_t>(clockMs() - nextPingMs_) >= 0) {
        // Counted from now and not from the old deadline, so a long stall is followed by one ping
        // and not a burst.
        nextPingMs_ = clockMs() + 1000;
        sendTo(upstream_, Ping{clockMs()});
        transport_->flush();
    }
}

void OnlineLink::waitUntil(std::chrono::steady_clock::time_point until) {
    // Flushed before the wait, or this frame's messages would stay queued until the next frame.
    transport_->flush();
    quiet_ = !transport_->waitReadable(until);
    std::this_thread::sleep_until(until);  // what came early is read at the next frame, with the rest
}

void OnlineLink::onConnected(_ENetPeer* peer, std::vector<LinkEvent>& out) {
    if (state_ == LinkState::Closed) {
        transport_->disconnect(peer);  // the match is over
        return;
    }
    if (listens()) {
        // Only the IP address is compared, since a returning game usually connects from another
        // port. Any second connection from that address replaces the first.
        if (upstream_ && upstream_->address.host == peer->address.host) {
            enet_peer_disconnect(upstream_, 0);  // the same machine back before its old link timed out
        } else if (upstream_) {
            sendTo(peer, Refused{RefusalCode::MatchFull});
            transport_->disconnect(peer);
            return;
        }
        // From here the replaced peer no longer matches upstream_, so its late messages and its
        // disconnect are ignored.
        upstream_ = peer;
        peerArrived(out);
        return;
    }
    if (peer != connecting_) return;
    connecting_ = nullptr;
    upstream_ = peer;
    // Without a relay the new connection is the other game itself. With one, the state stays
    // Connecting until the room's answer: RoomCreated leads to Waiting, RoomJoined or PeerJoined
    // to Connected. After a redirect this runs again and repeats the room request at the new port.
    if (!settings_.server) {
        peerArrived(out);
    } else if (settings_.role == LinkRole::Host) {
        sendTo(peer, CreateRoom{});
    } else {
        sendTo(peer, JoinRoom{*settings_.code});
    }
    transport_->flush();
}

void OnlineLink::onDisconnected(_ENetPeer* peer, std::vector<LinkEvent>& out) {
    if (state_ == LinkState::Closed) {
        if (peer == upstream_) upstream_ = nullptr;
        return;
    }
    if (listens()) {
        if (peer != upstream_) return;
        upstream_ = nullptr;
        // The transport goes on listening, so a guest can connect again and bring the state back
        // to Connected.
        state_ = LinkState::PeerGone;
        out.push_back(event(LinkEvent::Kind::PeerGone));
        return;
    }
    if (peer != upstream_ && peer != connecting_) return;
    // Noted before the pointers are cleared; it decides below between "unreachable" and
    // "connection lost".
    const bool reached = peer == upstream_;
    upstream_ = connecting_ = nullptr;
    // The drop that follows a Redirect is the cue to move on. redirect_ is emptied first, so a
    // later drop counts as a real loss.
    if (redirect_) {
        HostPort to = *redirect_;
        redirect_.reset();
        connectTo(to);
        if (state_ == LinkState::Lost) out.push_back(event(LinkEvent::Kind::Lost, refusal_));
        return;
    }
    // The refusal was already reported; the disconnect after it must not overwrite its reason with
    // a loss.
    if (state_ == LinkState::Refused) return;
    state_ = LinkState::Lost;
    if (!reached && !everLinked_)
        refusal_ = settings_.server ? "server unreachable" : "host unreachable";
    else
        refusal_ = "connection lost";
    out.push_back(event(LinkEvent::Kind::Lost, refusal_));
}

void OnlineLink::onReceived(_ENetPeer* peer, Channel channel, const std::vector<std::uint8_t>& bytes,
                            std::vector<LinkEvent>& out) {
    // Checked before reader_ sees the bytes, so a message from a replaced or refused peer cannot
    // advance the sequence numbers.
    if (peer != upstream_ || state_ == LinkState::Closed) return;
    ReadResult r = reader_.read(bytes, channel);
    if (!r.message) {
        if (r.error == ReadError::OtherVersion) {
            // Another version of the game: nothing it sends can be read.
            if (listens()) {
                sendTo(peer, Refused{RefusalCode::OtherVersion});
                transport_->disconnect(peer);
                out.push_back(event(LinkEvent::Kind::BadMessage, r.reason));
                return;
            }
            state_ = LinkState::Refused;
            refusal_ = refusalText(RefusalCode::OtherVersion);
            out.push_back(event(LinkEvent::Kind::Refused, refusal_));
            return;
        }
        out.push_back(event(LinkEvent::Kind::BadMessage, r.reason));
        return;
    }
    Message& m = *r.message;
    if (const auto* refused = std::get_if<Refused>(&m.body)) {
        // A Refused from another version can be read, but its code is not relied on: the version
        // difference is the reason given.
        const RefusalCode code = r.error == ReadError::OtherVersion ? RefusalCode::OtherVersion : refused->code;
        if (isNotice(code)) {
            out.push_back(event(LinkEvent::Kind::BadMessage, std::string("the other end says: ") + refusalText(code)));
            return;
        }
        state_ = LinkState::Refused;
        refusal_ = refusalText(code);
        out.push_back(event(LinkEvent::Kind::Refused, refusal_));
        return;
    }
    if (isRelayControl(m.header.type)) {
        if (!settings_.server) return;  // only a relay speaks these
        if (const auto* created = std::get_if<RoomCreated>(&m.body)) {
            roomCode_ = toString(created->code);
            state_ = LinkState::Waiting;
            out.push_back(event(LinkEvent::Kind::RoomCode, roomCode_));
        } else if (std::holds_alternative<RoomJoined>(m.body) || std::holds_alternative<PeerJoined>(m.body)) {
            // Without a code in the settings, roomCode_ keeps what RoomCreated gave.
            if (settings_.code) roomCode_ = toString(*settings_.code);
            peerArrived(out);
        } else if (std::holds_alternative<PeerLeft>(m.body)) {
            // upstream_ stays set because it is the relay, which is still connected. send() fails
            // by the state alone until a PeerJoined links the games again.
            state_ = LinkState::PeerGone;
            out.push_back(event(LinkEvent::Kind::PeerGone));
        } else if (const auto* redirect = std::get_if<Redirect>(&m.body)) {
            // Only remembered here; the new connection is opened when this one drops, on the same
            // host with the new port.
            redirect_ = HostPort{settings_.server->host, redirect->port};
        }
        return;
    }
    if (const auto* ping = std::get_if<Ping>(&m.body)) {
        sendTo(peer, Pong{ping->stampMs});
        return;
    }
    if (const auto* pong = std::get_if<Pong>(&m.body)) {
        // The stamp is this end's own clock, echoed unchanged, so the two machines' clocks need
        // not agree. Unsigned subtraction also keeps the result right across a wrap.
        lastRttMs_ = static_cast<int>(clockMs() - pong->stampMs);
        return;
    }
    LinkEvent e = event(LinkEvent::Kind::Received);
    e.message = std::move(m);
    out.push_back(std::move(e));
}

std::unique_ptr<LanSearch> LanSearch::start(std::string& error, const std::string& broadcastHost, std::uint16_t port) {
    std::unique_ptr<LanSearch> search(new LanSearch());
    if (!search->runtime_.ok()) return error = "ENet could not start", nullptr;
    ENetAddress to{};
    if (enet_address_set_host(&to, broadcastHost.c_str()) != 0)
        return error = "unknown address " + broadcastHost, nullptr;
    const ENetSocket s = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (s == ENET_SOCKET_NULL) return error = "no UDP socket could be opened", nullptr;
    // Stored at once, so that a failure further down closes the socket through the destructor.
    search->socket_ = s;
    search->broadcastHost_ = broadcastHost;
    search->port_ = port;
    // Without this option the system refuses to send to a broadcast address.
    enet_socket_set_option(s, ENET_SOCKOPT_BROADCAST, 1);
    enet_socket_set_option(s, ENET_SOCKOPT_NONBLOCK, 1);
    if (!search->ask()) return error = "the question could not be sent to " + broadcastHost, nullptr;
    return search;
}

bool LanSearch::ask() {
    // Set before the attempt, so a question that fails is also retried only after kAskAgainMs.
    nextAskMs_ = clockMs() + kAskAgainMs;
    ENetAddress to{};
    if (enet_address_set_host(&to, broadcastHost_.c_str()) != 0) return false;
    to.port = port_;
    return sendDatagram(socket_, to, encode(Discover{}));
}

LanSearch::~LanSearch() {
    if (socket_ != -1) enet_socket_destroy(socket_);
}

void LanSearch::poll(std::uint32_t timeoutMs) {
    if (static_cast<std::int32_t>(clockMs() - nextAskMs_) >= 0) ask();
    const std::uint32_t until = clockMs() + timeoutMs;
    for (;;) {
        enet_uint32 wait = ENET_SOCKET_WAIT_RECEIVE;
        // Goes negative once the time is up and is then clamped to 0: the loop still reads answers
        // that are already there, but waits no more. A timeoutMs of 0 works the same way from the
        // start.
        const std::int32_t left = static_cast<std::int32_t>(until - clockMs());
        if (enet_socket_wait(socket_, &wait, static_cast<enet_uint32>(std::max(left, 0))) < 0) return;
        if (!(wait & ENET_SOCKET_WAIT_RECEIVE)) return;
        std::uint8_t data[kMaxMessageBytes];
        ENetBuffer buffer;
        buffer.data = data;
        buffer.dataLength = sizeof data;
        ENetAddress from{};
        const int n = enet_socket_receive(socket_, &from, &buffer, 1);
        if (n <= 0) return;
        const ReadResult r = decode(std::span<const std::uint8_t>(data, static_cast<std::size_t>(n)));
        const auto* reply =
            r.message && r.error == ReadError::None ? std::get_if<DiscoverReply>(&r.message->body) : nullptr;
        // Anything else that reaches this port is skipped without ending the wait.
        if (!reply) continue;
        char ip[64] = {};
        enet_address_get_host_ip(&from, ip, sizeof ip);
        // The address comes from the datagram's sender, but the port from the reply's own field,
        // which is where the host says it listens.
        FoundGame game{HostPort{ip, reply->port}, reply->team};
        // Each repeated question brings the same hosts' answers again. The first answer is kept,
        // so a team changed later does not show.
        const bool known = std::any_of(games_.begin(), games_.end(), [&](const FoundGame& g) {
            return g.address.host == game.address.host && g.address.port == game.address.port;
        });
        if (!known) games_.push_back(game);
    }
}

}  // namespace discup::net
