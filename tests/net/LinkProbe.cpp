// Two ends of an online link playing a scripted exchange shaped like a match, for the network
// tests: the host sends moving snapshots and settled states, the guest its flicks, for a number of
// turns; then both print one line of what they agreed on, which the test compares.
//   discup_link_probe host  --server ADDR:PORT --code-file FILE [--turns N]
//   discup_link_probe guest --server ADDR:PORT --code-file FILE
// Every wait is bounded; exit 0 when the exchange completed, 1 otherwise.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "net/OnlineLink.h"
#include "net/RoomCode.h"

using namespace discup::net;
using Clock = std::chrono::steady_clock;

namespace {

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

int fail(const char* role, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", role, why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string role = argv[1];
    std::string server, codeFile;
    int turns = 12;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--server")) server = argv[i + 1];
        if (!std::strcmp(argv[i], "--code-file")) codeFile = argv[i + 1];
        if (!std::strcmp(argv[i], "--turns")) turns = std::atoi(argv[i + 1]);
    }
    LinkSettings s;
    s.role = role == "host" ? LinkRole::Host : LinkRole::Guest;
    s.server = parseHostPort(server);
    if (!s.server) return fail(argv[1], "bad --server");
    const auto begin = Clock::now();
    if (s.role == LinkRole::Guest) {
        for (;;) {  // the host writes the code once it has one
            std::ifstream in(codeFile);
            std::string code;
            if (in >> code && (s.code = parseRoomCode(code))) break;
            if (since(begin) > 30) return fail("guest", "no room code in " + codeFile);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    std::string error;
    auto link = OnlineLink::start(s, error);
    if (!link) return fail(argv[1], error);

    std::vector<LinkEvent> events;
    int settledSent = 0, settledRead = 0, flicksSent = 0, flicksRead = 0, snapshotsRead = 0;
    std::uint64_t lastHash = 0;
    bool ended = false;
    Settled settled;
    double nextSend = 0;
    const double limit = 120;
    while (!ended && since(begin) < limit) {
        events.clear();
        link->poll(5, events);
        for (LinkEvent& e : events) {
            if (e.kind == LinkEvent::Kind::RoomCode) {
                std::ofstream(codeFile + ".part") << e.text << "\n";
                std::rename((codeFile + ".part").c_str(), codeFile.c_str());
            } else if (e.kind == LinkEvent::Kind::Lost || e.kind == LinkEvent::Kind::Refused) {
                return fail(argv[1], e.text);
            } else if (e.kind == LinkEvent::Kind::BadMessage) {
                return fail(argv[1], "refused a message: " + e.text);
            } else if (e.kind == LinkEvent::Kind::Received) {
                const Body& b = e.message->body;
                if (std::holds_alternative<Flick>(b)) ++flicksRead;
                if (std::holds_alternative<Snapshot>(b)) ++snapshotsRead;
                if (const auto* st = std::get_if<Settled>(&b)) ++settledRead, lastHash = st->hash;
                if (const auto* ev = std::get_if<MatchEvent>(&b); ev && ev->kind == EventKind::End) ended = true;
            }
        }
        if (link->state() != LinkState::Connected) continue;
        const double t = since(begin);
        if (s.role == LinkRole::Host) {
            // A turn: the guest's flick (or the host's own every other turn), moving, settled.
            if (t >= nextSend) {
                nextSend = t + 0.05;
                Snapshot snap;
                snap.frame = static_cast<std::uint32_t>(t * 60);
                link->send(snap);
                if (static_cast<int>(t * 20) % 10 == 0 && (settledSent < flicksRead + settledSent / 2 + 1)) {
                    settled.frame = snap.frame;
                    settled.round = static_cast<std::uint16_t>(settledSent);
                    settled.bodies[0].x = static_cast<float>(settledSent) * 0.5f;
                    settled.flags = settledSent % 2 ? kPlayersTurn : kOpponentsTurn;
                    settled.hash = settledHash(settled);
                    link->send(settled);
                    lastHash = settled.hash;
                    ++settledSent;
                }
                if (settledSent >= turns) {
                    link->send(MatchEvent{EventKind::End, 0, 0});
                    link->flush();
                    ended = true;
                }
            }
        } else if (settledRead > flicksSent * 2) {
            link->send(Flick{static_cast<std::uint8_t>(1 + flicksSent % 5), -1.0f, 0.5f, 0});
            ++flicksSent;
        }
    }
    if (!ended) return fail(argv[1], "the exchange did not end in " + std::to_string(int(limit)) + " s");
    // Let the last messages out before the link closes.
    for (int i = 0; i < 40; ++i) events.clear(), link->poll(5, events);
    const int settledCount = s.role == LinkRole::Host ? settledSent : settledRead;
    const int flickCount = s.role == LinkRole::Host ? flicksRead : flicksSent;
    std::printf("final: settled=%d flicks=%d hash=%016llx\n", settledCount, flickCount,
                static_cast<unsigned long long>(lastHash));
    std::fprintf(stderr, "%s: %d snapshots read, rtt %d ms\n", argv[1], snapshotsRead, link->rttMs());
    return 0;
}
