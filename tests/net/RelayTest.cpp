/*
 * Runs a real relay and real game links against each other over loopback sockets, all in one
 * thread. Nothing moves unless pump() gives the relay and the listed games their turn, so a test
 * starts links, sends, and then pumps until a condition holds. Two kinds of time are in play:
 * pump's deadlines are real, while the relay's limits follow the clock member, which tests push
 * forward by hand. What the links report gathers in each Game's events, and most checks read from
 * there.
 */
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "net/OnlineLink.h"
#include "net/RoomCode.h"
#include "server/Relay.h"

namespace discup::net {
namespace {

using Events = std::vector<LinkEvent>;

// A relay and the games around it on loopback, every loop bounded by a deadline of real time.
class RelayRun : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, which is why relayAddress() asks the relay for it.
    // The function returns void because ASSERT needs that; start() returns a Game and so has to
    // use EXPECT.
    void openRelay(RelayLimits limits = {}) {
        std::string error;
        relay = Relay::open(0, limits, error, "127.0.0.1");
        ASSERT_TRUE(relay) << error;
        relay->setLog([this](const std::string& line) { relayLog += line + "\n"; });
        // The relay reads the member through this, so adding to clock in a test takes effect the
        // next time the relay asks for the time.
        relay->setClock([this] { return clock; });
    }
    HostPort relayAddress() const { return {"127.0.0.1", relay->port()}; }

    // events only grows unless a test clears it, so saw() and received() speak of everything since
    // the link began, not since the last pump.
    struct Game {
        std::unique_ptr<OnlineLink> link;
        Events events;
        bool saw(LinkEvent::Kind kind) const {
            for (const LinkEvent& e : events)
                if (e.kind == kind) return true;
            return false;
        }
        // Gives the text of the earliest event of that kind, or an empty string when there was
        // none.
        std::string said(LinkEvent::Kind kind) const {
            for (const LinkEvent& e : events)
                if (e.kind == kind) return e.text;
            return "";
        }
        // Points into events, so the result is good only until the next poll or clear; use it at
        // once.
        const Body* first(MessageType type) const {
            for (const LinkEvent& e : events)
                if (e.kind == LinkEvent::Kind::Received && e.message->header.type == type) return &e.message->body;
            return nullptr;
        }
        int received(MessageType type) const {
            int n = 0;
            for (const LinkEvent& e : events)
                if (e.kind == LinkEvent::Kind::Received && e.message->header.type == type) ++n;
            return n;
        }
    };
    Game start(LinkSettings s) {
        std::string error;
        Game g;
        g.link = OnlineLink::start(s, error);
        EXPECT_TRUE(g.link) << error;
        return g;
    }
    // Binding to another loopback address makes a game look like a player on another machine,
    // which the per-address limits depend on.
    Game host(const std::string& from = "127.0.0.1") {
        LinkSettings s;
        s.role = LinkRole::Host;
        s.server = relayAddress();
        s.bindHost = from;
        return start(s);
    }
    Game guest(const std::string& code, const std::string& from = "127.0.0.1") {
        LinkSettings s;
        s.role = LinkRole::Guest;
        s.server = relayAddress();
        s.code = parseRoomCode(code);
        s.bindHost = from;
        return start(s);
    }
    // Serves the relay and polls the games until done() or about five seconds have passed.
    bool pump(std::vector<Game*> games, const std::function<bool()>& done, double seconds = 5.0) {
        // The steady clock keeps the deadline right even if the system's time is changed during a
        // run.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            // Tests without a relay leave the pointer null and use the same loop.
            if (relay) relay->serve(1);
            for (Game* g : games)
                if (g->link) g->link->poll(1, g->events);
            // done() runs once in every round, so a caller may do work in it, such as servicing a
            // raw transport. A done() that always returns false turns pump into a plain wait of
            // the given seconds.
            if (done()) return true;
        }
        return false;
    }
    // A host with its room code and a guest in the room.
    void openRoom(Game& h, Game& g) {
        h = host();
        // The code comes from the relay, so the guest cannot be started before the host has been
        // pumped this far.
        ASSERT_TRUE(pump({&h}, [&] { return !h.link->roomCode().empty(); })) << relayLog;
        g = guest(h.link->roomCode());
        // Waits for both ends, since one may learn of the connection a round or more before the
        // other.
        ASSERT_TRUE(pump({&h, &g}, [&] {
            return h.link->state() == LinkState::Connected && g.link->state() == LinkState::Connected;
        })) << relayLog;
    }

    std::unique_ptr<Relay> relay;
    std::string relayLog;
    // In seconds, and it stands still unless a test adds to it: however long a pump takes, no
    // relay limit runs out by itself.
    double clock = 1000.0;
};

TEST_F(RelayRun, AHostGetsACodeAndTheGuestsMessagesReachItUnchanged) {
    openRelay();
    Game h, g;
    openRoom(h, g);
    EXPECT_TRUE(isRoomCode(h.link->roomCode()));
    EXPECT_EQ(g.link->roomCode(), h.link->roomCode());
    EXPECT_EQ(relay->roomCount(), 1u);

    ASSERT_TRUE(g.link->send(Hello{7, 2}));
    // These values are exact in binary floating point, so they can be compared with EXPECT_EQ
    // after the trip.
    ASSERT_TRUE(g.link->send(Flick{3, -1.5f, 0.25f, 600}));
    Snapshot snap;
    snap.bodies[0] = {3.0f, -4.0f, 12.0f};
    ASSERT_TRUE(h.link->send(snap));
    ASSERT_TRUE(
        pump({&h, &g}, [&] { return h.received(MessageType::Flick) == 1 && g.received(MessageType::Snapshot) == 1; }));
    EXPECT_EQ(std::get<Flick>(*h.first(MessageType::Flick)).pullX, -1.5f);
    EXPECT_EQ(std::get<Snapshot>(*g.first(MessageType::Snapshot)).bodies[0].y, -4.0f);
    // The round trip time is negative until a first ping has been answered.
    EXPECT_TRUE(pump({&h, &g}, [&] { return g.link->rttMs() >= 0 && h.link->rttMs() >= 0; })) << "ping answered";
}

TEST_F(RelayRun, EveryLimitTurnsAPeerAwayWithItsReason) {
    // The limits are small so that the cases below can reach them with a few links. The order of
    // the cases matters, because each one builds on what the earlier ones used up.
    RelayLimits limits;
    limits.maxRooms = 3;
    limits.roomsPerAddress = 1;
    limits.joinsPerAddressPerMinute = 2;
    openRelay(limits);
    Game h, g;
    openRoom(h, g);
    const std::string code = h.link->roomCode();

    // The host's address already holds its one room, so a second is refused. The next two joins
    // share another address and fail for their own reasons, yet they count towards its 2 a minute,
    // so the third meets the join limit before anything about the room matters. The clock does not
    // move in between, so they all fall in the same minute. The unknown code is chosen to differ
    // from the one the relay gave out.
    const struct {
        const char* what;
        std::function<Game()> start;
        const char* words;
    } cases[] = {
        {"a second room from one address", [&] { return host(); }, "too many rooms from this address"},
        {"a code nobody has", [&] { return guest(code == "0000000" ? "1111111" : "0000000", "127.0.0.2"); },
         "no such room"},
        {"a room that has its guest", [&] { return guest(code, "127.0.0.2"); }, "room full"},
        {"a third join in a minute", [&] { return guest(code, "127.0.0.2"); },
         "too many joins from this address, wait a minute"},
    };
    for (const auto& c : cases) {
        Game other = c.start();
        ASSERT_TRUE(pump({&h, &g, &other}, [&] { return other.saw(LinkEvent::Kind::Refused); })) << c.what;
        EXPECT_EQ(other.said(LinkEvent::Kind::Refused), c.words) << c.what;
        EXPECT_EQ(other.link->state(), LinkState::Refused) << c.what;
    }
    // The room is untouched by all of it.
    EXPECT_EQ(h.link->state(), LinkState::Connected);
    EXPECT_EQ(g.link->state(), LinkState::Connected);

    // The first room is still open, so two more from fresh addresses make 3 and the last host
    // finds no place. Separate addresses keep roomsPerAddress from answering first.
    Game h2 = host("127.0.0.3"), h3 = host("127.0.0.4"), full = host("127.0.0.5");
    ASSERT_TRUE(pump({&h2, &h3, &full}, [&] { return full.saw(LinkEvent::Kind::Refused); }));
    EXPECT_EQ(full.said(LinkEvent::Kind::Refused), "server full");
    EXPECT_EQ(relay->roomCount(), 3u);
}

TEST_F(RelayRun, MessagesTheRelayCannotPassAreRefusedAndTheLinkGoesOn) {
    RelayLimits limits;
    limits.messagesPerSecond = 10;
    openRelay(limits);
    Game h, g;
    openRoom(h, g);
    // Raw ENet from a peer of the room is not possible through the link; a stranger's wrong messages:
    std::string error;
    auto raw = Transport::client(1, error, "127.0.0.9");
    ASSERT_TRUE(raw) << error;
    _ENetPeer* peer = raw->connect(relayAddress(), error);
    std::vector<TransportEvent> got;
    // Sends the bytes as they are, past the checks of the link, and returns the words of the
    // refusal that comes back, or an empty string if none comes within pump's five seconds.
    auto rawRefusal = [&](const std::vector<std::uint8_t>& bytes) -> std::string {
        got.clear();
        std::vector<std::uint8_t> copy = bytes;
        // ENet copies the bytes into the packet. They are only queued here and go out when raw is
        // serviced in the loop below.
        ENetPacket* packet = enet_packet_create(copy.data(), copy.size(), ENET_PACKET_FLAG_RELIABLE);
        enet_peer_send(peer, 0, packet);
        std::string said;
        pump({}, [&] {
            raw->service(1, got);
            for (const TransportEvent& e : got) {
                if (e.kind != TransportEvent::Kind::Received) continue;
                const ReadResult r = decode(e.bytes);
                if (r.message && std::holds_alternative<Refused>(r.message->body))
                    said = refusalText(std::get<Refused>(r.message->body).code);
            }
            // Emptied after each look, so an event is not decoded again in the next round.
            got.clear();
            return !said.empty();
        });
        return said;
    };
    // ENet does not accept packets for a peer that is still connecting, so the first send has to
    // wait for this event.
    ASSERT_TRUE(pump({}, [&] {
        raw->service(1, got);
        for (const TransportEvent& e : got)
            if (e.kind == TransportEvent::Kind::Connected) return true;
        return false;
    }));
    // The four refusals share one connection, so each also shows that the relay did not drop the
    // peer for the one before it. The Hello is well formed and fails only because its sender is in
    // no room.
    EXPECT_EQ(rawRefusal(std::vector<std::uint8_t>(kMaxMessageBytes + 100, 0x44)), "message too large");
    EXPECT_EQ(rawRefusal(encode(Hello{})), "not in a room");
    std::vector<std::uint8_t> garbled = encode(Hello{});
    garbled[0] = 'Z';
    EXPECT_EQ(rawRefusal(garbled), "bad message");
    std::vector<std::uint8_t> future = encode(CreateRoom{});
    // Byte 2 of the header holds the version.
    future[2] = kProtocolVersion + 1;
    EXPECT_EQ(rawRefusal(future), "other version");

    // Past its messages a second, the rest of a peer's second is dropped, with one notice.
    clock += 1;  // a second of its own
    // 30 messages within one second of the relay's clock, against a limit of 10. As the clock
    // stands still during the pump, that second does not end and the surplus cannot slip through
    // later.
    for (int i = 0; i < 30; ++i) h.link->send(MatchEvent{EventKind::Turn, 1, float(i)});
    h.link->flush();
    // There is no event to wait for when checking that messages do not arrive, so this runs for
    // the full half second.
    pump(
        {&h, &g}, [] { return false; }, 0.5);
    EXPECT_LE(g.received(MessageType::MatchEvent), limits.messagesPerSecond);
    EXPECT_GE(g.received(MessageType::MatchEvent), limits.messagesPerSecond - 1) << "a ping may share the second";
    EXPECT_TRUE(h.saw(LinkEvent::Kind::BadMessage)) << "told it sends too much";
    EXPECT_EQ(h.link->state(), LinkState::Connected);
}

TEST_F(RelayRun, AGuestThatDropsComesBackWithTheSameCode) {
    openRelay();
    Game h, g;
    openRoom(h, g);
    const std::string code = h.link->roomCode();
    ASSERT_TRUE(g.link->send(Hello{1, 1}));
    ASSERT_TRUE(pump({&h, &g}, [&] { return h.received(MessageType::Hello) == 1; }));
    g.link.reset();  // gone without a word (a closed game sends Leave, then drops)
    // The host must have noticed the loss before the guest returns; otherwise its old Connected
    // state could satisfy the next wait too early.
    ASSERT_TRUE(pump({&h}, [&] { return h.saw(LinkEvent::Kind::PeerGone); }));
    EXPECT_EQ(h.link->state(), LinkState::PeerGone);

    Game back = guest(code);
    ASSERT_TRUE(pump({&h, &back}, [&] {
        return back.link->state() == LinkState::Connected && h.link->state() == LinkState::Connected;
    }));
    ASSERT_TRUE(back.link->send(Hello{1, 1}));  // numbered from 0 again: the host reads it
    // Two, because the host's events still hold the Hello from before the drop.
    ASSERT_TRUE(pump({&h, &back}, [&] { return h.received(MessageType::Hello) == 2; }));
    // A host still expecting the old guest's next number would have reported the new Hello as a
    // bad message.
    EXPECT_FALSE(h.saw(LinkEvent::Kind::BadMessage));
}

TEST_F(RelayRun, TheGuestOfAHostThatLeftLosesTheConnection) {
    openRelay();
    Game h, g;
    openRoom(h, g);
    h.link.reset();
    ASSERT_TRUE(pump({&g}, [&] { return g.saw(LinkEvent::Kind::Lost); }));
    EXPECT_TRUE(g.saw(LinkEvent::Kind::PeerGone));
    EXPECT_EQ(g.said(LinkEvent::Kind::Lost), "connection lost");
    // The guest may hear of the loss before the relay has dropped the room, so the relay gets more
    // turns first.
    EXPECT_TRUE(pump({}, [&] { return relay->roomCount() == 0; }));
}

TEST_F(RelayRun, LinksThatLeaveAfterTheMatchOrAtOnceFreeTheirPlaceInTheRoom) {
    openRelay();
    Game h, g;
    openRoom(h, g);
    // A guest that leaves the match scene closes at once: the relay tells the host it left.
    g.link->close();
    // Checked without a pump in between: close() takes effect at once on this side.
    EXPECT_EQ(g.link->state(), LinkState::Closed);
    ASSERT_TRUE(pump({&h}, [&] { return h.saw(LinkEvent::Kind::PeerGone); })) << relayLog;
    EXPECT_EQ(relay->roomCount(), 1u) << "the host's room waits for its guest";

    // A match's end: what was queued goes out before the link closes, the relay frees the room, and
    // the closed ends report nothing of the others going.
    g = guest(h.link->roomCode());
    // g is a new Game here, so its counts below start from zero.
    ASSERT_TRUE(pump({&h, &g}, [&] { return g.link->state() == LinkState::Connected; })) << relayLog;
    // Clears away the first guest's departure, so the check at the end sees only what comes after
    // it.
    h.events.clear();
    ASSERT_TRUE(h.link->send(MatchEvent{EventKind::End, 0, 0.0f}));
    h.link->leave();
    // leave() refuses new messages from the moment it is called, even while the End queued before
    // it is still on its way.
    EXPECT_FALSE(h.link->send(Ping{1})) << "nothing is sent after leaving";
    ASSERT_TRUE(pump({&h, &g}, [&] { return g.received(MessageType::Leave) == 1; })) << relayLog;
    // No further wait is needed: reliable messages keep their order, so once Leave is here the End
    // sent before it must be too.
    EXPECT_EQ(g.received(MessageType::MatchEvent), 1);
    g.link->leave();
    EXPECT_TRUE(pump({&h, &g}, [&] { return relay->roomCount() == 0; })) << relayLog;
    EXPECT_NE(relayLog.find("room closed: the host left"), std::string::npos) << relayLog;
    // Each end left by its own choice, so the other's going must not show up as a lost connection.
    for (Game* end : {&h, &g}) {
        EXPECT_EQ(end->link->state(), LinkState::Closed);
        EXPECT_FALSE(end->saw(LinkEvent::Kind::Lost));
    }
}

TEST_F(RelayRun, RoomsAloneOrIdleTooLongEnd) {
    openRelay();
    Game alone = host();
    ASSERT_TRUE(pump({&alone}, [&] { return !alone.link->roomCode().empty(); }));
    Game h, g;
    openRoom(h, g);
    // 59 and then 2 more put the lone host at 61 seconds, one step on each side of the one-minute
    // limit.
    clock += 59;
    // Gives the relay real time to act on the new clock; the room still being there afterwards
    // means something only because of that.
    pump(
        {&alone, &h, &g}, [] { return false; }, 1.2);
    EXPECT_EQ(relay->roomCount(), 2u) << "59 s alone is not yet too long";
    clock += 2;
    ASSERT_TRUE(pump({&alone}, [&] { return alone.saw(LinkEvent::Kind::Refused); }));
    EXPECT_EQ(alone.said(LinkEvent::Kind::Refused), "nobody joined in time");
    EXPECT_EQ(relay->roomCount(), 1u) << "a room with both peers is not alone";
    // Far beyond the idle limit for a room of two, in which this test has sent no message since it
    // was filled.
    clock += 300;
    ASSERT_TRUE(pump({&h, &g}, [&] { return g.saw(LinkEvent::Kind::Refused); }));
    EXPECT_EQ(g.said(LinkEvent::Kind::Refused), "room idle too long");
    // Needs no further pump: the room is already gone when its guest hears why.
    EXPECT_EQ(relay->roomCount(), 0u);
}

TEST_F(RelayRun, APeerThatAsksForNoRoomIsDroppedAfterAMinute) {
    openRelay();
    Game h, g;
    openRoom(h, g);
    std::string error;
    auto silent = Transport::client(1, error, "127.0.0.9");
    ASSERT_TRUE(silent) << error;
    ASSERT_TRUE(silent->connect(relayAddress(), error)) << error;
    std::vector<TransportEvent> got;
    // Pumps the relay and services the silent peer until an event of that kind is in got. Events
    // pile up in got between calls, so it is cleared once the connection has been seen.
    auto silentSaw = [&](TransportEvent::Kind kind, double seconds = 5.0) {
        return pump(
            {&h, &g},
            [&] {
                silent->service(1, got);
                return std::any_of(got.begin(), got.end(), [&](const TransportEvent& e) { return e.kind == kind; });
            },
            seconds);
    };
    ASSERT_TRUE(silentSaw(TransportEvent::Kind::Connected));
    got.clear();
    pump(
        {&h, &g}, [] { return false; }, 0.3);  // the relay's side of the connection comes a moment later
    // The relay's minute starts when it sees the peer itself. Moving the clock before the short
    // pump above had run could let the peer count from the later time, and it would then outlast
    // the 61 seconds.
    clock += 59;
    // Here a timeout is the wanted result, so the wait is cut to half a second.
    EXPECT_FALSE(silentSaw(TransportEvent::Kind::Disconnected, 0.5)) << "59 s is not yet a minute";
    clock += 2;
    EXPECT_TRUE(silentSaw(TransportEvent::Kind::Disconnected)) << relayLog;
    EXPECT_EQ(h.link->state(), LinkState::Connected) << "the games in a room stay";
    EXPECT_EQ(g.link->state(), LinkState::Connected);
}

TEST_F(RelayRun, PastOneHostsRoomsPlayersAreSentToTheNext) {
    RelayLimits limits;
    // At most 2 rooms with 1 for each of the relay's own hosts makes two hosts, as hostCount()
    // confirms. The second room therefore cannot stay where the first one is.
    limits.maxRooms = 2;
    limits.roomsPerHost = 1;
    openRelay(limits);
    ASSERT_EQ(relay->hostCount(), 2u);
    Game h1, g1;
    openRoom(h1, g1);
    Game h2 = host("127.0.0.2");
    // h2 starts at the same address as h1 and gets its code all the same: the link follows the
    // relay to the next host without help from the test.
    ASSERT_TRUE(pump({&h1, &g1, &h2}, [&] { return !h2.link->roomCode().empty(); })) << relayLog;
    Game g2 = guest(h2.link->roomCode(), "127.0.0.3");
    ASSERT_TRUE(pump({&h1, &g1, &h2, &g2}, [&] { return g2.link->state() == LinkState::Connected; }));
    ASSERT_TRUE(g2.link->send(Hello{4, 4}));
    ASSERT_TRUE(pump({&h2, &g2}, [&] { return h2.received(MessageType::Hello) == 1; }));
    // The other room's host must see nothing of it.
    EXPECT_EQ(h1.received(MessageType::Hello), 0);
}

TEST_F(RelayRun, AHostWithoutARelayIsJoinedByAddressAndFoundOnTheNetwork) {
    // With no server set, the link listens by itself. openRelay() is not called, so pump serves
    // only the links.
    LinkSettings hs;
    hs.role = LinkRole::Host;
    hs.port = 0;
    hs.bindHost = "127.0.0.1";
    hs.team = 17;
    Game h = start(hs);
    ASSERT_TRUE(pump({&h}, [&] { return h.saw(LinkEvent::Kind::Listening); }));
    // The port was left to the system, and the text of the Listening event is the number it chose.
    const auto port = static_cast<std::uint16_t>(std::stoi(h.said(LinkEvent::Kind::Listening)));

    std::string error;
    auto search = LanSearch::start(error, "127.0.0.1", port);
    ASSERT_TRUE(search) << error;
    // The search is polled inside done() while pump polls the host, as the host has to take its
    // turn to answer.
    ASSERT_TRUE(pump({&h}, [&] {
        search->poll(1);
        return !search->games().empty();
    }));
    EXPECT_EQ(search->games()[0].address.port, port);
    EXPECT_EQ(search->games()[0].team, 17);

    LinkSettings gs;
    gs.role = LinkRole::Guest;
    gs.direct = search->games()[0].address;
    Game g = start(gs);
    ASSERT_TRUE(pump(
        {&h, &g}, [&] { return g.link->state() == LinkState::Connected && h.link->state() == LinkState::Connected; }));
    ASSERT_TRUE(g.link->send(Hello{2, 2}));
    ASSERT_TRUE(pump({&h, &g}, [&] { return h.received(MessageType::Hello) == 1; }));

    // gs still holds the direct address, so this one goes to the same host and only its own
    // address differs. The refusal comes from the host itself, as there is no relay.
    gs.bindHost = "127.0.0.2";
    Game third = start(gs);
    ASSERT_TRUE(pump({&h, &g, &third}, [&] { return third.saw(LinkEvent::Kind::Refused); }));
    EXPECT_EQ(third.said(LinkEvent::Kind::Refused), "the match has its guest");
}

TEST_F(RelayRun, GamesPacedByTheWaitBetweenFramesMissNothingAndNeverWakeEarly) {
    openRelay();
    Game h, g;
    openRoom(h, g);
    // Both ends live as a headless match does: poll, then wait for the next frame.
    using Clock = std::chrono::steady_clock;
    // Takes the place of pump with a fixed pace: the relay and the links are called with a wait of
    // 0 and the time passes in waitUntil() instead. Each round waits 4 ms for each of two games,
    // so 600 rounds last at least 4.8 seconds before giving up.
    auto frames = [&](int count, const std::function<bool()>& done) {
        for (int i = 0; i < count; ++i) {
            relay->serve(0);
            for (Game* game : {&h, &g}) {
                game->link->poll(0, game->events);
                const auto until = Clock::now() + std::chrono::milliseconds(4);
                game->link->waitUntil(until);
                // Traffic that arrives during the wait must not cut it short, or a match paced
                // this way would run too fast.
                EXPECT_GE(Clock::now(), until) << "a frame's wait ended before its time";
            }
            if (done()) return true;
        }
        return false;
    };
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(h.link->send(MatchEvent{EventKind::Turn, 1, float(i)}));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(g.link->send(Flick{6, 1.0f, 0.5f, std::uint32_t(i)}));
    // The exact counts show that what arrived during a wait was kept for a later poll, in both
    // directions.
    ASSERT_TRUE(
        frames(600, [&] { return g.received(MessageType::MatchEvent) == 5 && h.received(MessageType::Flick) == 3; }));
    EXPECT_FALSE(h.saw(LinkEvent::Kind::BadMessage));
    EXPECT_FALSE(g.saw(LinkEvent::Kind::BadMessage));
}

TEST_F(RelayRun, NobodyAtTheAddressIsSaidInWords) {
    LinkSettings s;
    s.role = LinkRole::Guest;
    s.server = HostPort{"127.0.0.1", 9};  // the discard port: nothing answers ENet there
    s.code = parseRoomCode("7KQ2M9Z");
    Game g = start(s);
    // ENet gives up on a silent address only after several tries, so this wait is longer than
    // pump's usual five seconds.
    ASSERT_TRUE(pump(
        {&g}, [&] { return g.saw(LinkEvent::Kind::Lost); }, 15.0));
    EXPECT_EQ(g.said(LinkEvent::Kind::Lost), "server unreachable");
}

}  // namespace
}  // namespace discup::net
