// Load generator for discup-server: holds K rooms of two scripted peers each on loopback and sends
// what a match sends, then prints what the relay cost.
//   discup_relay_load --server PATH [--rooms K] [--seconds S] [--port P] [--threads T]
//   discup_relay_load --direct [--rooms K] [--seconds S] [--threads T]
// Each room's host and guest sit on addresses of their own in 127.0.0.0/8 (room i's host on the
// i-th address, its guest on the next one), so the relay's per-address limits hold as they do for
// real players. The host peer sends snapshots 20 times a second for 2 s of every 4 (bodies moving,
// then settled), a settled state and a turn event every 4 s; the guest a flick every 8 s; both a
// ping a second, answered. A snapshot carries its send time, so the guest measures the time through
// the relay. The server's CPU and memory come from /proc.
//
// Rooms are set up by the worker threads themselves, a few dozen connections at a time each (a
// burst of thousands overflows the relay's socket and ENet then waits a second or more to resend),
// and a guest joins as soon as its room has a code: every room is held within seconds, well inside
// the relay's 60 s for a room with one peer.
//
// --direct runs the same peers, the same traffic on the same threads, with each room's host
// connected straight to its guest, no relay between: the time a snapshot takes then is what
// loopback and this program's own wake-ups add, the anchor to read the relay's share against.
#include <enet/enet.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/Protocol.h"

using namespace discup::net;
using Clock = std::chrono::steady_clock;

namespace {

const Clock::time_point start = Clock::now();
std::uint32_t micros() {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
}
double seconds() { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Connections one worker has under way at once.
constexpr int kConnectsInFlight = 32;

struct Peer {
    ENetPeer* peer = nullptr;
    bool isHost = false;
    int room = 0;
    bool connected = false;
    bool inRoom = false;
    MessageWriter writer;
    double phase = 0.0;  // when its match clock started
    double nextSnapshot = 0, nextPing = 0, nextTurn = 0, nextFlick = 0;
};

struct Address {
    ENetHost* host = nullptr;
    ENetAddress address{};
    Peer peers[2];  // room i's host, room i-1's guest
};

struct Shared {
    bool direct = false;
    ENetAddress relay{};
    std::mutex mutex;
    std::vector<RoomCode> codes;
    std::vector<bool> haveCode;
    std::atomic<int> roomsCreated{0}, guestsIn{0}, refusals{0}, drops{0};
    std::atomic<long> snapshotsSent{0};  // while measuring
    std::string reasons;                 // one line per refusal
    std::atomic<bool> measuring{false}, stop{false};
};

void send(Peer& p, const Body& body) {
    const auto bytes = p.writer.write(body);
    const bool reliable = channelOf(typeOf(body)) == Channel::Reliable;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(p.peer, reliable ? 0 : 1, packet) < 0) enet_packet_destroy(packet);
}

// A fraction in [0, 1) of its own for each room and use, the same every run.
double spread(int room, int use) {
    std::uint32_t x = static_cast<std::uint32_t>(room) * 2654435761u ^ static_cast<std::uint32_t>(use) * 40503u;
    x ^= x >> 15, x *= 2246822519u, x ^= x >> 13;
    return double(x % 1000000u) / 1e6;
}

// Real matches run at moments of their own: each room's match clock, snapshots, pings, turns and
// flicks start at a point of their period of its own, or rooms set up within a second would move
// their bodies in step, 2 s all together and 2 s not at all.
void enterRoom(Peer& p, Shared& shared) {
    const double t = seconds();
    p.inRoom = true;
    p.phase = t - 4.0 * spread(p.room, 0);
    p.nextSnapshot = t + 0.05 * spread(p.room, 1);
    p.nextPing = t + spread(p.room, p.isHost ? 2 : 3);
    p.nextTurn = t + 4.0 * spread(p.room, 4);
    p.nextFlick = t + 8.0 * spread(p.room, 5);
    if (!p.isHost) ++shared.guestsIn;
}

void worker(std::vector<Address>& addresses, std::size_t from, std::size_t to, Shared& shared,
            std::vector<double>& latencies) {
    const int ep = epoll_create1(0);
    for (std::size_t a = from; a < to; ++a) {
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.u64 = a;
        epoll_ctl(ep, EPOLL_CTL_ADD, addresses[a].host->socket, &ev);
    }
    Settled settled;
    settled.hash = settledHash(settled);
    int connecting = 0;
    double nextSweep = 0;
    std::size_t sweepAt = from;
    std::vector<epoll_event> ready(256);
    auto handle = [&](Address& ad, ENetEvent& e) {
        Peer* p = static_cast<Peer*>(e.peer->data);
        if (!p && e.type == ENET_EVENT_TYPE_CONNECT && shared.direct && !ad.peers[1].peer) {
            // The host of the room whose guest lives here, connecting straight to it.
            p = &ad.peers[1];
            p->peer = e.peer;
            e.peer->data = p;
            p->connected = true;
            enterRoom(*p, shared);
            return;
        }
        if (!p) {
            if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
            return;
        }
        if (e.type == ENET_EVENT_TYPE_CONNECT) {
            p->connected = true;
            --connecting;
            if (shared.direct)
                enterRoom(*p, shared);
            else if (p->isHost)
                send(*p, CreateRoom{});
            else
                send(*p, JoinRoom{shared.codes[p->room]});  // set before it started connecting
        } else if (e.type == ENET_EVENT_TYPE_DISCONNECT) {
            if (!p->connected) --connecting;
            if (p->inRoom) ++shared.drops;
            p->connected = p->inRoom = false;
        } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
            const ReadResult r = decode(std::span<const std::uint8_t>(e.packet->data, e.packet->dataLength));
            if (r.message) {
                const Body& b = r.message->body;
                if (const auto* created = std::get_if<RoomCreated>(&b)) {
                    std::lock_guard lock(shared.mutex);
                    shared.codes[p->room] = created->code;
                    shared.haveCode[p->room] = true;
                    ++shared.roomsCreated;
                } else if (std::holds_alternative<RoomJoined>(b) || std::holds_alternative<PeerJoined>(b)) {
                    enterRoom(*p, shared);
                } else if (const auto* refused = std::get_if<Refused>(&b)) {
                    ++shared.refusals;
                    std::lock_guard lock(shared.mutex);
                    shared.reasons +=
                        std::string(refusalText(refused->code)) + (p->isHost ? " (host)\n" : " (guest)\n");
                } else if (const auto* snap = std::get_if<Snapshot>(&b)) {
                    if (shared.measuring) latencies.push_back((micros() - snap->frame) / 1000.0);
                } else if (const auto* ping = std::get_if<Ping>(&b)) {
                    send(*p, Pong{ping->stampMs});
                }
            }
            enet_packet_destroy(e.packet);
        }
    };
    auto service = [&](Address& ad) {
        ENetEvent e;
        if (enet_host_service(ad.host, &e, 0) > 0) {
            handle(ad, e);
            while (enet_host_check_events(ad.host, &e) > 0) handle(ad, e);
        }
    };
    // A peer not yet connected starts connecting when its turn comes: a host at once (to the relay,
    // or straight to its guest's address), a guest once its room has a code.
    auto startConnect = [&](std::size_t a, Peer& p) {
        ENetAddress to = shared.relay;
        if (shared.direct) {
            if (!p.isHost) return false;  // its host connects to it
            to = addresses[(a + 1) % addresses.size()].address;
        } else if (!p.isHost) {
            std::lock_guard lock(shared.mutex);
            if (!shared.haveCode[p.room]) return false;
        }
        p.peer = enet_host_connect(addresses[a].host, &to, kChannelCount, 0);
        if (!p.peer) return false;
        p.peer->data = &p;
        ++connecting;
        return true;
    };
    // What came is read at once, and again after every few addresses' sends (a send on loopback
    // costs tens of microseconds), so that this program's own lag stays small beside the relay's.
    auto readWhatCame = [&](int waitMs) {
        const int n = epoll_wait(ep, ready.data(), static_cast<int>(ready.size()), waitMs);
        for (int i = 0; i < n; ++i) service(addresses[ready[i].data.u64]);
    };
    while (!shared.stop) {
        readWhatCame(5);
        const double t = seconds();
        for (std::size_t a = from; a < to; ++a) {
            if ((a - from) % 16 == 15) readWhatCame(0);
            Address& ad = addresses[a];
            bool sent = false;
            for (Peer& p : ad.peers) {
                if (!p.peer) {
                    if (connecting < kConnectsInFlight && startConnect(a, p)) sent = true;
                    continue;
                }
                if (!p.inRoom) continue;
                const double inMatch = t - p.phase;
                if (p.isHost && std::fmod(inMatch, 4.0) < 2.0 && t >= p.nextSnapshot) {
                    Snapshot s;
                    s.frame = micros();
                    send(p, s);
                    if (shared.measuring) ++shared.snapshotsSent;
                    p.nextSnapshot = t + 0.05;
                    sent = true;
                }
                if (t >= p.nextPing) {
                    send(p, Ping{micros()});
                    p.nextPing = t + 1.0;
                    sent = true;
                }
                if (p.isHost && t >= p.nextTurn) {
                    send(p, settled), send(p, MatchEvent{EventKind::Turn, 2, 0});
                    p.nextTurn = t + 4.0;
                    sent = true;
                }
                if (!p.isHost && t >= p.nextFlick) {
                    send(p, Flick{1, -1.0f, 0.5f, micros()});
                    p.nextFlick = t + 8.0;
                    sent = true;
                }
            }
            if (sent) enet_host_flush(ad.host);
        }
        // Acknowledgements, resends and ENet's own pings of the hosts that had nothing to read: a
        // fifth of them every 20 ms, each every 100 ms, so that no wake-up carries all of them.
        if (t >= nextSweep && to > from) {
            nextSweep = t + 0.02;
            const std::size_t count = (to - from + 4) / 5;
            for (std::size_t k = 0; k < count; ++k) {
                service(addresses[sweepAt]);
                if (++sweepAt == to) sweepAt = from;
            }
        }
    }
    close(ep);
}

struct Usage {
    double cpuSeconds = 0;
    long rssKb = 0, hwmKb = 0;
};
Usage usageOf(pid_t pid) {
    Usage u;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const std::size_t close = text.rfind(')');
    if (close != std::string::npos) {
        std::istringstream rest(text.substr(close + 2));
        std::string field;
        unsigned long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) utime = std::stoul(field);
            if (i == 15) stime = std::stoul(field);
        }
        u.cpuSeconds = double(utime + stime) / double(sysconf(_SC_CLK_TCK));
    }
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) u.rssKb = std::stol(line.substr(6));
        if (line.rfind("VmHWM:", 0) == 0) u.hwmKb = std::stol(line.substr(6));
    }
    return u;
}

double percentile(std::vector<double>& v, double q) {
    if (v.empty()) return 0;
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    std::string server;
    int rooms = 2000, port = 17777, threads = 4;
    double measureSeconds = 10;
    bool direct = false, bad = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--direct") {
            direct = true;
            continue;
        }
        if (i + 1 >= argc) {
            bad = true;
            break;
        }
        const char* value = argv[++i];
        if (arg == "--server")
            server = value;
        else if (arg == "--rooms")
            rooms = std::atoi(value);
        else if (arg == "--seconds")
            measureSeconds = std::atof(value);
        else if (arg == "--port")
            port = std::atoi(value);
        else if (arg == "--threads")
            threads = std::atoi(value);
        else
            bad = true;
    }
    if (bad || (server.empty() && !direct) || rooms < 1 || rooms > 60000 || threads < 1 || port < 1 || port > 65535 ||
        !(measureSeconds > 0)) {
        std::fprintf(stderr,
                     "usage: discup_relay_load --server PATH [--rooms K] [--seconds S] [--port P] [--threads T]\n"
                     "       discup_relay_load --direct [--rooms K] [--seconds S] [--threads T]\n");
        return 2;
    }
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    pid_t pid = 0;
    if (!direct) {
        pid = fork();
        if (pid == 0) {
            const std::string p = std::to_string(port), k = std::to_string(rooms);
            execl(server.c_str(), server.c_str(), "--port", p.c_str(), "--max-rooms", k.c_str(), "--bind", "127.0.0.1",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    auto stopServer = [&] {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    };
    const Usage idle = direct ? Usage{} : usageOf(pid);
    enet_initialize();

    std::vector<Address> addresses(static_cast<std::size_t>(rooms));
    Shared shared;
    shared.direct = direct;
    shared.codes.resize(addresses.size());
    shared.haveCode.assign(addresses.size(), false);
    enet_address_set_host(&shared.relay, "127.0.0.1");
    shared.relay.port = static_cast<enet_uint16>(port);
    for (std::size_t a = 0; a < addresses.size(); ++a) {
        char ip[32];
        std::snprintf(ip, sizeof ip, "127.%zu.%zu.%zu", 1 + a / 62500, (a / 250) % 250, 1 + a % 250);
        Address& ad = addresses[a];
        enet_address_set_host(&ad.address, ip);
        ad.host = enet_host_create(&ad.address, 2, kChannelCount, 0, 0);
        if (!ad.host) {
            std::fprintf(stderr, "no socket for %s\n", ip);
            stopServer();
            return 1;
        }
        ad.address.port = ad.host->address.port;  // the port it got (direct hosts connect to it)
        ad.peers[0].isHost = true;
        ad.peers[0].room = static_cast<int>(a);
        ad.peers[1].room = static_cast<int>((a + addresses.size() - 1) % addresses.size());
    }
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(threads));
    std::vector<std::thread> workers;
    const std::size_t slice = (addresses.size() + threads - 1) / threads;
    for (int t = 0; t < threads; ++t) {
        const std::size_t from = std::min(addresses.size(), slice * t),
                          to = std::min(addresses.size(), slice * (t + 1));
        workers.emplace_back(worker, std::ref(addresses), from, to, std::ref(shared), std::ref(latencies[t]));
    }
    // Well inside the relay's 60 s for a room with one peer.
    const double setUpUntil = seconds() + 45;
    while (shared.guestsIn < rooms && seconds() < setUpUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double setUp = seconds();
    std::this_thread::sleep_for(std::chrono::seconds(2));  // settle
    const Usage before = direct ? Usage{} : usageOf(pid);
    rusage selfBefore{}, selfAfter{};
    getrusage(RUSAGE_SELF, &selfBefore);
    const double t0 = seconds();
    shared.measuring = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(measureSeconds));
    shared.measuring = false;
    const Usage after = direct ? Usage{} : usageOf(pid);
    getrusage(RUSAGE_SELF, &selfAfter);
    const double t1 = seconds();
    shared.stop = true;
    for (std::thread& w : workers) w.join();
    std::vector<double> all;
    for (auto& v : latencies) all.insert(all.end(), v.begin(), v.end());
    int held = 0;
    for (std::size_t a = 0; a < addresses.size(); ++a)
        held += addresses[a].peers[0].inRoom && addresses[(a + 1) % addresses.size()].peers[1].inRoom;

    if (!shared.reasons.empty()) {
        std::istringstream lines(shared.reasons);
        std::string first;
        std::getline(lines, first);
        std::fprintf(stderr, "refused, first: %s\n", first.c_str());
    }
    auto cpuOf = [](const rusage& u) {
        return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    };
    std::printf("%s: rooms set up in %.1f s; rooms held at the end: %d of %d (refusals %d, dropped %d)\n",
                direct ? "direct, no relay" : "through the relay", setUp, held, rooms, shared.refusals.load(),
                shared.drops.load());
    if (!direct) {
        const double cpu = (after.cpuSeconds - before.cpuSeconds) / (t1 - t0) * 100.0;
        std::printf("server cpu: %.1f %% of one core (%.3f %% per room)\n", cpu, cpu / rooms);
        std::printf(
            "server memory: %ld KB resident at start, %ld KB with the rooms (peak %ld KB): %.1f KB per room in all, "
            "%.1f KB per room above the start\n",
            idle.rssKb, after.rssKb, after.hwmKb, double(after.hwmKb) / rooms,
            double(after.rssKb - idle.rssKb) / rooms);
    }
    std::printf("load generator cpu: %.1f %% of one core over %d threads\n",
                (cpuOf(selfAfter) - cpuOf(selfBefore)) / (t1 - t0) * 100.0, threads);
    const long sent = shared.snapshotsSent.load();
    std::printf("snapshots %s: %zu of %ld sent (%.2f %% lost), latency median %.3f ms, 99th percentile %.3f ms\n",
                direct ? "host to guest" : "through the relay", all.size(), sent,
                sent > 0 ? 100.0 * double(std::max(0L, sent - long(all.size()))) / double(sent) : 0.0,
                percentile(all, 0.5), percentile(all, 0.99));
    for (Address& ad : addresses) enet_host_destroy(ad.host);
    enet_deinitialize();
    stopServer();
    return held == rooms ? 0 : 1;
}
