// The guest's screen, in process: a host's end of the link on loopback feeds a guest's match scene
// the host's greeting and states, as a host's game would.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "net/OnlineLink.h"
#include "online/OnlineSession.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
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
    // How an object stands on the screen: its point, and its right and up as the camera shows them.
    struct Seen {
        glm::vec2 at, right, up;
    };
    std::map<std::string, Seen> seen(const std::vector<std::string>& roots) {
        std::map<std::string, Seen> out;
        const std::function<void(const Transform&)> add = [&](const Transform& t) {
            const glm::vec3 p = t.position();
            const glm::vec2 at = screenOf(p);
            out[t.gameObject().name()] = {at, screenOf(p + t.rotation() * glm::vec3(0.1f, 0, 0)) - at,
                                          screenOf(p + t.rotation() * glm::vec3(0, 0.1f, 0)) - at};
            for (const Transform* child : t.children()) add(*child);
        };
        for (const std::string& name : roots)
            if (GameObject* o = scene().findIncludingInactive(name)) add(o->transform());
        return out;
    }
    // The first thing a tap at `at` on the screen reaches, as the scene's buttons find it.
    std::string tapped(glm::vec2 at) {
        const auto hits = scene().physics().raycastAll(Camera::main()->screenPointToRay({at, 0.0f}));
        return hits.empty() ? "" : hits.front().object->name();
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
    // In the middle of the screen, as on the host's.
    const glm::vec2 face = screenOf(object("GoalBanner-Face").transform().position());
    EXPECT_NEAR(face.x, Screen::width() / 2.0f, 1.0f);
    EXPECT_NEAR(face.y, Screen::height() / 2.0f, 1.0f);
    EXPECT_EQ(upsideDown(), "");
    play(3.0);
    EXPECT_EQ(scene().find("GoalBanner"), nullptr) << "and it goes";
    // The end's result panel and its labels.
    ASSERT_TRUE(host->send(net::MatchEvent{net::EventKind::End, 0, 0.0f}));
    play(1.0);
    ASSERT_TRUE(liveMatch().gameIsFinished);
    EXPECT_EQ(upsideDown(), "");
}

// The parts fixed to the screen stand on the guest's turned camera as on a local screen of the same
// match (the pause card upright, the score bar at the top), with the two sides' parts of the score
// bar in each other's places; a tap where a button stands on the screen reaches that button.
TEST_F(GuestScreen, ScreenPartsStandAsOnALocalScreenAndTapsReachTheirButtons) {
    const std::vector<std::string> fixed = {"PausePage", "FormationPanel", "GameStatusPlane", "PauseBtn",
                                            "TimeText",  "ThemeTitle",     "TurnCue",         "ReplayOffer"};
    const std::vector<std::pair<std::string, std::string>> sides = {{"PlayerOneName", "PlayerTwoName"},
                                                                    {"PlayerGoalsText", "OpponentGoalsText"},
                                                                    {"P1TimeBar", "P2TimeBar"},
                                                                    {"TurnMarker-P1", "TurnMarker-P2"},
                                                                    {"P1-newFormationButton", "P2-newFormationButton"},
                                                                    {"SummaryP1Flag", "SummaryP2Flag"},
                                                                    {"SummaryP1Name", "SummaryP2Name"},
                                                                    {"Summary-Goals-P1", "Summary-Goals-P2"}};
    // The same match on a local screen: the guest's set-up with no link running.
    ASSERT_NO_FATAL_FAILURE(join());
    const MatchSetup setup = guest->matchSetup();
    guest.reset();
    host.reset();
    MatchRecord::handOver(setup);
    loadMatch("GameWorld");
    ASSERT_EQ(Camera::main()->transform().eulerAngles().z, 0.0f);
    const std::map<std::string, Seen> local = seen(fixed);
    std::vector<std::string> sideNames;
    for (const auto& [one, two] : sides) sideNames.insert(sideNames.end(), {one, two});
    const std::map<std::string, Seen> localSides = seen(sideNames);
    const float middle = screenOf(Camera::main()->transform().position()).x;
    const std::map<std::string, Seen> localPitch = seen({"SoccerField", "Wall-Top", "Wall-Bottom"});
    ASSERT_GT(local.size(), 40u);
    ASSERT_TRUE(local.count("ResumeBtn") && local.count("BtnFormation-03") && local.count("BtnDone"));

    ASSERT_NO_FATAL_FAILURE(join());
    MatchRecord::handOver(guest->matchSetup());
    loadMatch("GameWorld");
    play(0.5);
    ASSERT_NE(Camera::main()->transform().eulerAngles().z, 0.0f) << "the guest's camera is turned";
    const auto near = [](glm::vec2 a, glm::vec2 b) { return glm::length(a - b) < 0.5f; };
    const std::map<std::string, Seen> summaryParts = seen({"GameSummary"});
    for (const auto& [name, want] : seen(fixed)) {
        ASSERT_TRUE(local.count(name)) << name;
        const Seen& l = local.at(name);
        // The summary's two columns change places (below); its middle stays.
        const bool column = summaryParts.count(name) && std::abs(l.at.x - middle) > 1.0f;
        const glm::vec2 at = column ? glm::vec2(2 * middle - l.at.x, l.at.y) : l.at;
        EXPECT_TRUE(near(want.at, at) && near(want.right, l.right) && near(want.up, l.up))
            << name << " stands at " << want.at.x << "," << want.at.y << " up " << want.up.x << "," << want.up.y
            << "; on a local screen at " << l.at.x << "," << l.at.y << " up " << l.up.x << "," << l.up.y;
    }
    // The pitch fills the screen as on the host's, turned: its top wall stands where the bottom one
    // stands on a local screen.
    const std::map<std::string, Seen> pitch = seen({"SoccerField", "Wall-Top"});
    EXPECT_TRUE(near(pitch.at("SoccerField").at, localPitch.at("SoccerField").at));
    EXPECT_TRUE(near(pitch.at("Wall-Top").at, localPitch.at("Wall-Bottom").at))
        << pitch.at("Wall-Top").at.y << " against " << localPitch.at("Wall-Bottom").at.y;
    // Each side's name, score, clock and marker, and its flag, name and figures in the summary,
    // stand where the other side's stand on a local screen, over its own discs, and read upright.
    const std::map<std::string, Seen> guestSides = seen(sideNames);
    for (const auto& [one, two] : sides)
        for (const auto& [mine, theirs] : {std::pair{one, two}, std::pair{two, one}}) {
            const Seen& g = guestSides.at(mine);
            const Seen& l = localSides.at(theirs);
            EXPECT_TRUE(near(g.at, {2 * middle - localSides.at(mine).at.x, localSides.at(mine).at.y}) &&
                        near(g.at, l.at) && g.up.y > 0 && g.right.x > 0)
                << mine << " stands at " << g.at.x << "," << g.at.y << "; " << theirs << " on a local screen at "
                << l.at.x << "," << l.at.y;
        }
    EXPECT_EQ(object("PlayerTwoName").getComponent<TextLabel>()->align, TextAlign::Left);
    for (const char* bar : {"P1TimeBar", "P2TimeBar"}) {
        const float pivot = screenOf(object(bar).transform().position()).x;
        const float fill = screenOf(object(std::string(bar) + "-Fill").transform().position()).x;
        EXPECT_LT((fill - pivot) * (pivot - middle), 0.0f) << bar << " runs from its outer end towards the clock";
    }
    EXPECT_GT(screenOf(object("Player2Unit-1").transform().position()).x, 0.0f);
    EXPECT_LT(screenOf(object("Player2Unit-3").transform().position()).x, middle)
        << "the guest's discs attack from the left, under its name";
    // Taps at the buttons' places on the screen: every button of the pause card and of the
    // formation panel, each shown alone.
    for (const char* panel : {"PausePage", "FormationPanel"}) {
        GameObject& page = object(panel);
        page.setActive(true);
        int buttons = 0;
        for (const Transform* child : page.transform().children()) {
            const std::string& name = child->gameObject().name();
            // The shade behind the panel only keeps taps from the pitch.
            if (!child->gameObject().getComponent<BoxCollider>() || !child->gameObject().activeSelf() ||
                name.find("Shade") != std::string::npos)
                continue;
            ++buttons;
            EXPECT_EQ(tapped(local.at(name).at), name) << "a tap where " << name << " stands on a local screen";
        }
        EXPECT_GE(buttons, 2) << panel;
        page.setActive(false);
    }
    EXPECT_EQ(tapped(local.at("PauseBtn").at), "PauseBtn");
    EXPECT_EQ(tapped(localSides.at("P1-newFormationButton").at), "P2-newFormationButton")
        << "the guest's formation button stands at the top left, over its discs";
}

}  // namespace
}  // namespace discup::test
