// Two ends of an online link playing a scripted exchange shaped like a match, for the network
// tests: the host sends moving snapshots and settled states, the guest its flicks, for a number of
// turns; then both print one line of what they agreed on, which the test compares.
//   discup_link_probe host  --server ADDR:PORT --code-file FILE [--turns N]
//   discup_link_probe guest --server ADDR:PORT --code-file FILE
//   discup_link_probe compare HOST.json GUEST.json   two games' state dumps: the match's fields and
//                                                    the bodies' positions agree (exit 0) or not
// Every wait is bounded; exit 0 when the exchange completed, 1 otherwise.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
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

// The two dumps agree on every field under "state" but the connection's own and on the ball's and
// every disc's position.
int compareDumps(const char* hostPath, const char* guestPath) {
    nlohmann::json dumps[2];
    const char* paths[] = {hostPath, guestPath};
    for (int i = 0; i < 2; ++i) {
        std::ifstream in(paths[i]);
        dumps[i] = nlohmann::json::parse(in, nullptr, false);
        if (dumps[i].is_discarded()) return fail("compare", std::string("not JSON: ") + paths[i]);
        for (const char* own : {"online.state", "online.roomCode", "online.rttMs"}) dumps[i]["state"].erase(own);
    }
    int differences = 0;
    for (const auto& [key, value] : dumps[0]["state"].items())
        if (dumps[1]["state"].value(key, nlohmann::json()) != value)
            ++differences, std::fprintf(stderr, "state %s: %s vs %s\n", key.c_str(), value.dump().c_str(),
                                        dumps[1]["state"].value(key, nlohmann::json()).dump().c_str());
    auto positions = [](const nlohmann::json& dump) {
        std::map<std::string, nlohmann::json> out;
        for (const auto& o : dump["objects"]) {
            const std::string name = o.value("name", "");
            bool body = o.value("tag", "") == "ball";
            for (int i = 1; i <= 5; ++i)
                body = body || name == "PlayerUnit-" + std::to_string(i) || name == "Player2Unit-" + std::to_string(i);
            if (body) out.emplace(name, o["position"]);
        }
        return out;
    };
    const auto a = positions(dumps[0]), b = positions(dumps[1]);
    if (a.size() != 11) ++differences, std::fprintf(stderr, "%zu bodies in the host's dump\n", a.size());
    for (const auto& [name, p] : a)
        if (!b.count(name) || b.at(name) != p)
            ++differences, std::fprintf(stderr, "%s at %s vs %s\n", name.c_str(), p.dump().c_str(),
                                        b.count(name) ? b.at(name).dump().c_str() : "nowhere");
    if (differences == 0) std::printf("the dumps agree\n");
    return differences == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string role = argv[1];
    if (role == "compare") return argc == 4 ? compareDumps(argv[2], argv[3]) : 2;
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
