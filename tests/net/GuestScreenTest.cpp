// The guest's screen, in process: a host's end of the link on loopback feeds a guest's match scene
// the host's greeting and states, as a host's game would.
#include <gtest/gtest.h>

#include "net/OnlineLink.h"
#include "online/OnlineSession.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

class GuestScreen : public MatchWorld {
protected:
    // The host's link listening on loopback and a guest's session joined to it, greetings through.
    void join() {
        net::LinkSettings hs;
        hs.role = net::LinkRole::Host;
        hs.port = 0;
        hs.bindHost = "127.0.0.1";
        std::string error;
        host = net::OnlineLink::start(hs, error);
        ASSERT_TRUE(host) << error;
        std::uint16_t port = 0;
        ASSERT_TRUE(pumpUntil([&] {
            for (const net::LinkEvent& e : events)
                if (e.kind == net::LinkEvent::Kind::Listening) port = static_cast<std::uint16_t>(std::stoi(e.text));
            return port != 0;
        }));
        OnlineOptions o;
        o.direct = net::HostPort{"127.0.0.1", port};
        guest = OnlineSession::start(o, 0, 0, error);
        ASSERT_TRUE(guest) << error;
        bool welcomed = false;
        ASSERT_TRUE(pumpUntil([&] {
            for (const net::LinkEvent& e : events)
                if (e.kind == net::LinkEvent::Kind::Received && std::holds_alternative<net::Hello>(e.message->body) &&
                    !welcomed)
                    welcomed = host->send(net::Welcome{0, 0, 60.0f, 0});
            return guest->ready();
        }));
    }
    // Polls both ends (real time, bounded) until done() holds.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            host->poll(1, events);
            if (guest) guest->pump();
            if (done()) return true;
        }
        return false;
    }
    // Game frames on the guest, the host's end polled between them.
    void play(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            host->poll(0, events);
            frames(1);
        }
    }
    // The host's state of the guest's scene as it stands, with the score given.
    net::Settled state(int playerGoals) {
        net::Settled s;
        const char* names[] = {"Ball",          "PlayerUnit-1",  "PlayerUnit-2",  "PlayerUnit-3",
                               "PlayerUnit-4",  "PlayerUnit-5",  "Player2Unit-1", "Player2Unit-2",
                               "Player2Unit-3", "Player2Unit-4", "Player2Unit-5"};
        for (std::size_t i = 0; i < net::kBodyCount; ++i) {
            const glm::vec3 p = object(names[i]).transform().localPosition();
            s.bodies[i] = {p.x, p.y, 0.0f};
        }
        s.round = static_cast<std::int16_t>(playerGoals ? 2 : 1);
        s.playerGoals = static_cast<std::uint8_t>(playerGoals);
        s.flags = playerGoals ? net::kGoalHappened : net::kPlayersTurn;
        s.matchSecondsLeft = 50.0f;
        s.hash = net::settledHash(s);
        return s;
    }
    // The texts on screen that do not read upright: their up and right, seen through the camera.
    std::string upsideDown() {
        std::string out;
        const Camera& camera = *Camera::main();
        for (const auto& o : scene().objects()) {
            const auto* label = o->getComponent<TextLabel>();
            if (!label || label->text.empty() || !o->activeInHierarchy()) continue;
            const Transform& t = o->transform();
            const glm::vec3 at = camera.worldToScreenPoint(t.position());
            const glm::vec3 up = camera.worldToScreenPoint(t.position() + t.rotation() * glm::vec3(0, 0.1f, 0));
            const glm::vec3 right = camera.worldToScreenPoint(t.position() + t.rotation() * glm::vec3(0.1f, 0, 0));
            if (up.y <= at.y || right.x <= at.x) out += o->name() + " \"" + label->text + "\"\n";
        }
        return out;
    }
    std::unique_ptr<net::OnlineLink> host;
    std::unique_ptr<OnlineSession> guest;
    std::vector<net::LinkEvent> events;
};

TEST_F(GuestScreen, EveryTextReadsUprightAlsoThoseOfTheHostsGoalAndOfTheEnd) {
    ASSERT_NO_FATAL_FAILURE(join());
    MatchRecord::handOver(guest->matchSetup());
    loadMatch("GameWorld");
    play(2.0);
    EXPECT_EQ(upsideDown(), "");
    EXPECT_FALSE(object("P1-newFormationButton").activeInHierarchy()) << "side 1's formation is the host's to choose";
    EXPECT_TRUE(object("P2-newFormationButton").activeInHierarchy());
    ASSERT_TRUE(host->send(state(0)));
    play(0.5);
    EXPECT_EQ(scene().find("GoalBanner"), nullptr);
    ASSERT_TRUE(host->send(state(1)));
    play(0.7);  // the banner stands in the middle
    ASSERT_NE(scene().find("GoalBanner"), nullptr) << "the host's goal shows its banner";
    EXPECT_EQ(upsideDown(), "");
    play(3.0);
    EXPECT_EQ(scene().find("GoalBanner"), nullptr) << "and it goes";
    // The end's result panel and its labels.
    ASSERT_TRUE(host->send(net::MatchEvent{net::EventKind::End, 0, 0.0f}));
    play(1.0);
    ASSERT_TRUE(liveMatch().gameIsFinished);
    EXPECT_EQ(upsideDown(), "");
}

}  // namespace
}  // namespace discup::test
