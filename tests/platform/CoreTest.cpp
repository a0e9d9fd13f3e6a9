/*
 * Drives the engine's core by hand and checks what can be seen from outside: the order of
 * component hooks, routines and game time, scene loading, activity and lookups, then UTF-8 repair,
 * number formatting and the contract check. The scene tests load a small scene, step a chosen
 * number of frames and look at the result. Small components defined here append to one shared list
 * of events as their hooks run, so a test that reads the list clears it first and then compares
 * the whole order. The later tests, on text, numbers and the contract, need no scene.
 */
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Routine.h"
#include "platform/core/StateDump.h"
#include "platform/core/Utf8.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "tests/support/TestWorld.h"

namespace discup::test {
namespace {

// Outlives the single test, so what an earlier one logged is still here. Clear it before load()
// when the awake entries matter, because these are pushed during the load itself.
std::vector<std::string> events;

// Logs awake, start and hits whenever they happen, but fixedUpdate, update and lateUpdate just the
// first time, so that a run of several frames still gives a short list to compare.
class Recorder : public Component {
public:
    explicit Recorder(std::string id) : id(std::move(id)) {}
    void awake() override { events.push_back(id + ".awake"); }
    void start() override {
        events.push_back(id + ".start");
        // Runs the routine's body at once up to its first co_await, which is why "a.routine0"
        // stands right after "a.start" and before "b.start" in the expected order.
        startRoutine(run());
    }
    void fixedUpdate() override {
        if (fixedLogged++ == 0) events.push_back(id + ".fixed");
    }
    void update() override {
        if (updates++ == 0) events.push_back(id + ".update");
    }
    void lateUpdate() override {
        if (lates++ == 0) events.push_back(id + ".late");
    }
    // Not limited to the first call, so that a repeated callback shows up in the count.
    void onCollisionEnter(const Collision& c) override { events.push_back(id + ".hit:" + c.other->tag()); }
    Routine run() {
        events.push_back(id + ".routine0");
        co_await nextFrame();
        events.push_back(id + ".routine1");
    }
    std::string id;
    int fixedLogged = 0, updates = 0, lates = 0;
};

TEST_F(TestWorld, LifecycleRunsInFrameOrder) {
    events.clear();
    load("S", [](Scene& s) {
        s.create("a").addComponent<Recorder>("a");
        s.create("b").addComponent<Recorder>("b");
    });
    // Loading alone wakes the components; their start waits for the first frame.
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "b.awake"}));
    // A frame of 0.02 s is long enough for a fixed step to fall before the first update, as the
    // expected order demands. The second frame is there to resume the routines past nextFrame();
    // the per-frame hooks have logged themselves by then and add nothing more.
    frames(2, 0.02);
    const std::vector<std::string> expected = {
        "a.awake", "b.awake",  "a.start",  "a.routine0", "b.start", "b.routine0", "a.fixed",
        "b.fixed", "a.update", "b.update", "a.late",     "b.late",  "a.routine1", "b.routine1",
    };
    EXPECT_EQ(events, expected);
}

// The centres start 2 units apart. At 10 units a second, 30 frames of 1/60 s would carry the disc
// 5 units if nothing slowed it, so the two are sure to meet well before the count is taken.
TEST_F(TestWorld, ContactCallbacksReachBothObjectsBetweenFixedSteps) {
    events.clear();
    load("S", [](Scene& s) {
        GameObject& a = s.create("a", "disc");
        a.transform().setPosition({-1.0f, 0, -0.5f});
        a.addComponent<CircleCollider>(0.5f, 1.0f);
        a.addComponent<Rigidbody>();
        a.addComponent<Recorder>("a");
        GameObject& b = s.create("b", "ball");
        b.transform().setPosition({1.0f, 0, -0.5f});
        b.addComponent<SphereCollider>(0.5f);
        b.addComponent<Rigidbody>();
        b.addComponent<Recorder>("b");
    });
    frames(1);
    scene().find("a")->getComponent<Rigidbody>()->setVelocity({10.0f, 0, 0});
    frames(30);
    // Picks one kind of entry out of the list, since the recorders also log their lifecycle there.
    // Expecting exactly 1 fails both when a side is not told and when enter is repeated while the
    // contact lasts.
    auto count = [](const std::string& e) { return std::count(events.begin(), events.end(), e); };
    EXPECT_EQ(count("a.hit:ball"), 1);
    EXPECT_EQ(count("b.hit:disc"), 1);
}

// Notes the moment each step of its routine is reached, for the test to read from outside; -1
// means not reached yet.
class Waiter : public Component {
public:
    void start() override { startRoutine(run()); }
    Routine run() {
        firstStep = Time::frameCount();
        co_await waitSeconds(1.0f);
        resumedAt = Time::timeSinceLevelLoad();
        // The condition reads the member through `this`, so the test can open the gate between
        // frames by setting `go`.
        co_await waitUntil([this] { return go; });
        finished = true;
    }
    long firstStep = -1;
    float resumedAt = -1.0f;
    bool go = false;
    bool finished = false;
};

// One frame and 30 more make about 0.52 s of game time. The 200 frozen frames would be over 3 s by
// any other clock, yet the wait must not end in them. The last 31 bring the total to 62 frames,
// 1.03 s, just past the one second asked for.
TEST_F(TestWorld, RoutineRunsFirstStepAtOnceAndWaitsInGameTime) {
    load("S", [](Scene& s) { s.create("w").addComponent<Waiter>(); });
    Waiter* w = scene().find("w")->getComponent<Waiter>();
    frames(1);
    EXPECT_EQ(w->firstStep, 1);
    frames(30);
    Time::setTimeScale(0.0f);
    frames(200);  // frozen: no game time passes
    EXPECT_LT(w->resumedAt, 0.0f);
    Time::setTimeScale(1.0f);
    frames(31);
    // A wait can end only on a frame, so it may overshoot by up to one frame's length.
    EXPECT_NEAR(w->resumedAt, 1.0f, 1.0f / 60.0f + 1e-4f);
    w->go = true;
    frames(1);
    EXPECT_TRUE(w->finished);
    // A routine that has run to its end must also be dropped from the scene's list, not just stop
    // doing things.
    EXPECT_EQ(scene().routineCount(), 0u);
}

// Adds one per frame for as long as its routine lives; the loop has no end of its own, so a count
// that stands still proves that something outside ended the routine.
class Counter : public Component {
public:
    // Static, so it survives the scene that holds the component and can be read after the load. It
    // also survives the test, which therefore sets it to 0 first.
    static inline int classWide = 0;
    void start() override { startRoutine(run()); }
    Routine run() {
        for (;;) {
            ++classWide;
            co_await nextFrame();
        }
    }
};

TEST_F(TestWorld, GameTimeRunsOnlyWhileNothingHoldsItAtTheScaleLastSet) {
    load("S", [](Scene&) {});
    // A holder is known by its address, not its value: both are 0 and still count as two.
    const int pause = 0, advert = 0;  // two holders
    Time::hold(&pause);
    Time::hold(&pause);  // one hold, however often
    Time::hold(&advert);
    Time::setTimeScale(0.5f);  // set while held: in force once let go
    frames(30);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    Time::letGo(&advert);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the other holder still holds it";
    Time::letGo(&advert);  // letting go of nothing
    // The last hold goes, and the 0.5 set earlier comes into force. From here 60 frames of 1/60 s
    // at half speed give the 0.5 s expected below, with nothing added for the 30 held frames.
    Time::letGo(&pause);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FALSE(Time::heldBy(&pause));
    frames(60);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5f, 1e-4f);
}

TEST_F(TestWorld, SceneLoadHappensAtEndOfFrameAndEndsRoutinesButKeepsStatics) {
    Counter::classWide = 0;
    SceneManager::registerScene("Other", [](Scene& s) { s.create("x"); });
    load("S", [](Scene& s) { s.create("c").addComponent<Counter>(); });
    frames(3);
    // One step from start() in the first frame and one in each of the two after it.
    EXPECT_EQ(Counter::classWide, 3);
    class Loader : public Component {
    public:
        void update() override {
            // Asks for the change without making it: the rest of this frame still runs in the old
            // scene, which gives the counter its fourth step.
            SceneManager::loadScene("Other");
            seenName = SceneManager::activeSceneName();
        }
        std::string seenName;
    };
    Loader& loader = scene().create("l").addComponent<Loader>();
    (void)loader;
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Other");
    EXPECT_EQ(Counter::classWide, 4);  // the old routine ran in the loading frame, then ended
    frames(5);
    EXPECT_EQ(Counter::classWide, 4);
    EXPECT_EQ(Time::timeSinceLevelLoad() > 0.0f, true);
}

// A failed load must cost nothing but a log entry. The frame is needed because a load takes effect
// at the end of one, so the name would still be "S" before it in any case.
TEST_F(TestWorld, UnknownSceneLogsErrorAndKeepsRunningScene) {
    load("S", [](Scene& s) { s.create("x"); });
    SceneManager::loadScene("Nowhere");
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "S");
    // Stops here on an empty log, where back() would be undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("[error] Scene 'Nowhere'"), std::string::npos);
}

// "b" has the tag and its own active flag, but sits under a parent that is switched off, so it
// counts as inactive and both queries pass over it.
TEST_F(TestWorld, TagQueriesSeeActiveObjectsInCreationOrder) {
    load("S", [](Scene& s) {
        s.create("a", "Player");
        GameObject& parent = s.create("p");
        s.create("b", "Player", &parent);
        s.create("c", "Player");
        parent.setActive(false);
    });
    auto found = scene().findAllWithTag("Player");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->name(), "a");
    EXPECT_EQ(found[1]->name(), "c");
    EXPECT_EQ(scene().findWithTag("Player")->name(), "a");
    EXPECT_EQ(scene().findWithTag("none"), nullptr);
}

// Runs `action` in its first update; logs its own starts and updates.
class Actor : public Component {
public:
    Actor(std::string id, std::function<void(Scene&)> action = {}) : id(std::move(id)), action(std::move(action)) {}
    void start() override { events.push_back(id + ".start"); }
    void update() override {
        events.push_back(id + ".update");
        // Empties `action` before calling it, so it runs once and a test can put in another later.
        // The callable lives in the temporary for the whole call, whatever it does to the scene.
        if (action) std::exchange(action, {})(scene());
    }
    std::string id;
    std::function<void(Scene&)> action;
};

// A component with no per-frame hooks of its own.
class Passive : public Component {
public:
    void start() override { events.push_back("passive.start"); }
};

// The pass walks forward through the objects in creation order, here early, hiddenEarly, a, b, c,
// hiddenLate, then the new ones. A change ahead of "a" shows in the same frame, one behind it
// waits for the next. The place of the object decides, not when the component was added.
TEST_F(TestWorld, ChangesDuringAnUpdatePassFollowCreationOrder) {
    events.clear();
    load("S", [](Scene& s) {
        s.create("early");
        s.create("hiddenEarly").setActive(false);
        s.create("a").addComponent<Actor>("a", [](Scene& sc) {
            sc.findIncludingInactive("early")->addComponent<Actor>("addedEarly");  // before a: next frame
            sc.find("c")->getComponent<Actor>()->setEnabled(false);                // later in order: skipped now
            sc.findIncludingInactive("hiddenEarly")->addComponent<Actor>("wokenEarly");
            sc.findIncludingInactive("hiddenEarly")->setActive(true);  // before a: starts next frame
            sc.findIncludingInactive("hiddenLate")->setActive(true);   // after a: starts and updates now
            sc.create("made").addComponent<Actor>("made");             // newest: starts and updates now
            sc.create("quiet").addComponent<Passive>();
        });
        s.create("b").addComponent<Actor>("b");
        s.create("c").addComponent<Actor>("c");
        s.create("hiddenLate").addComponent<Actor>("wokenLate");
        s.findIncludingInactive("hiddenLate")->setActive(false);
    });
    frames(1);
    // "c.start" is there without "c.update": the starts of those present at the beginning ran
    // before any update, and "c" was disabled between the two. Those that join during the pass
    // start just before their own first update.
    const std::vector<std::string> first = {"a.start",     "b.start",         "c.start",          "a.update",
                                            "b.update",    "wokenLate.start", "wokenLate.update", "made.start",
                                            "made.update", "passive.start"};
    EXPECT_EQ(events, first);
    events.clear();
    frames(1);
    // In the next frame the two that waited start first, ahead of all updates, and from then on
    // take their places before "a".
    const std::vector<std::string> second = {"addedEarly.start",  "wokenEarly.start", "addedEarly.update",
                                             "wokenEarly.update", "a.update",         "b.update",
                                             "wokenLate.update",  "made.update"};
    EXPECT_EQ(events, second);
}

// Frames after the first reuse what the pass visited before while nothing changes; every change,
// between frames or during a pass, shows at once.
TEST_F(TestWorld, SettledUpdatePassesSeeEveryChange) {
    load("S", [](Scene& s) {
        for (const char* id : {"a", "b", "c"}) s.create(id).addComponent<Actor>(id);
        s.create("quiet").addComponent<Passive>();  // no per-frame hook
    });
    // Looks the object up afresh at each call and includes inactive ones, since some cases hide
    // "a". The name must exist, as the result is used without a check.
    auto actor = [&](const char* id) { return scene().findIncludingInactive(id)->getComponent<Actor>(); };
    // Lets the starts pass and the update order settle, so that the cases below change a pass
    // already in use.
    frames(3);
    // `before` and `during` may be empty. `during` runs from a's update, so "a" must be active and
    // enabled in that case; otherwise the action would stay pending and go off in a later one.
    struct Case {
        const char* change;
        std::function<void()> before;        // between frames
        std::function<void(Scene&)> during;  // in a's update
        std::vector<std::string> updates;    // the next frame's updates
    };
    // The cases build on each other and cannot be reordered or removed singly: "b" disabled in the
    // second is still off when the third enables it from a's update, and "d", made in the sixth,
    // is expected in all that follow.
    const Case cases[] = {
        {"nothing", {}, {}, {"a.update", "b.update", "c.update"}},
        {"b disabled", [&] { actor("b")->setEnabled(false); }, {}, {"a.update", "c.update"}},
        {"in a: b enabled, c disabled",
         {},
         [](Scene& s) {
             // "b" and "c" both come after "a" in the pass, so the one must still get its update
             // in this frame and the other must lose it.
             s.find("b")->getComponent<Actor>()->setEnabled(true);
             s.find("c")->getComponent<Actor>()->setEnabled(false);
         },
         {"a.update", "b.update"}},
        {"a hidden, c enabled",
         [&] {
             scene().find("a")->setActive(false);
             actor("c")->setEnabled(true);
         },
         {},
         {"b.update", "c.update"}},
        {"a shown again",
         [&] { scene().findIncludingInactive("a")->setActive(true); },
         {},
         {"a.update", "b.update", "c.update"}},
        {"in a: c hidden, d made",
         {},
         [](Scene& s) {
             s.find("c")->setActive(false);
             s.create("d").addComponent<Actor>("d");
         },
         {"a.update", "b.update", "d.start", "d.update"}},
        {"in a: the started hookless one switched off, then b disabled",
         {},
         [](Scene& s) {
             s.find("quiet")->getComponent<Passive>()->setEnabled(false);
             s.find("b")->getComponent<Actor>()->setEnabled(false);
         },
         {"a.update", "d.update"}},
        {"in a: a hookless one made and switched off before its start, b enabled",
         {},
         [](Scene& s) {
             // Switched off before its start ran, so no "passive.start" is logged now. The start
             // stays owed until the last case enables the component, and then comes before the
             // updates.
             s.create("fresh").addComponent<Passive>().setEnabled(false);
             s.find("b")->getComponent<Actor>()->setEnabled(true);
         },
         {"a.update", "b.update", "d.update"}},
        {"nothing, the fresh one still off", {}, {}, {"a.update", "b.update", "d.update"}},
        {"the fresh one switched on",
         [&] { scene().find("fresh")->getComponents<Passive>()[0]->setEnabled(true); },
         {},
         {"passive.start", "a.update", "b.update", "d.update"}},
    };
    for (const Case& c : cases) {
        if (c.before) c.before();
        if (c.during) actor("a")->action = c.during;
        // Cleared just before the frame, so the comparison covers that frame alone.
        events.clear();
        frames(1);
        EXPECT_EQ(events, c.updates) << c.change;
    }
}

// An object is active in the hierarchy when its own flag and those of all its parents are on. The
// child's own flag stays on throughout; its answer changes only with the parent it hangs under,
// and at once, with no frame between.
TEST_F(TestWorld, ActivityFollowsParentsThroughDeactivationAndReparenting) {
    load("S", [](Scene& s) {
        GameObject& parent = s.create("parent");
        s.create("child", "Untagged", &parent);
        s.create("other");
    });
    GameObject& parent = *scene().find("parent");
    GameObject& child = *scene().find("child");
    GameObject& other = *scene().find("other");
    EXPECT_TRUE(child.activeInHierarchy());
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    child.transform().setParent(&other.transform());
    EXPECT_TRUE(child.activeInHierarchy());
    other.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    child.transform().setParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
    parent.setActive(true);
    child.transform().setParent(&parent.transform());
    EXPECT_TRUE(child.activeInHierarchy());
}

// The main camera is the first in creation order that has the tag, is enabled and sits on an
// active object. Each step takes away or gives back one of these conditions, and the answer must
// follow without a frame passing.
TEST_F(TestWorld, MainCameraFollowsTagsActivityAndEnabledFlags) {
    load("S", [](Scene& s) {
        s.create("first", "MainCamera").addComponent<Camera>();
        s.create("second", "MainCamera").addComponent<Camera>();
        s.create("untagged").addComponent<Camera>();
    });
    auto mainName = [] { return Camera::main() ? Camera::main()->gameObject().name() : std::string("none"); };
    EXPECT_EQ(mainName(), "first");
    scene().find("first")->getComponent<Camera>()->setEnabled(false);
    EXPECT_EQ(mainName(), "second");
    scene().find("second")->setActive(false);
    EXPECT_EQ(mainName(), "none");
    scene().find("untagged")->setTag("MainCamera");
    EXPECT_EQ(mainName(), "untagged");
    scene().find("untagged")->setTag("Untagged");
    scene().find("first")->getComponent<Camera>()->setEnabled(true);
    EXPECT_EQ(mainName(), "first");
    // Destruction is given a frame to take effect. Afterwards "second" is still inactive and
    // "untagged" has lost its tag again, so no camera qualifies.
    scene().destroy(*scene().find("first"));
    frames(1);
    EXPECT_EQ(mainName(), "none");
    scene().create("late", "MainCamera").addComponent<Camera>();
    EXPECT_EQ(mainName(), "late");
}

TEST_F(TestWorld, DestroyAfterDelayAndInstantiateFromTemplate) {
    load("S", [](Scene&) {});
    Prefab banner = [](Scene& s) -> GameObject& { return s.create("banner", "goal"); };
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    GameObject& copy = scene().instantiate(banner, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
    scene().destroy(copy, 0.5f);
    // 20 frames are 0.33 s, short of the 0.5 s delay; 20 more make 0.67 s, past it.
    frames(20);
    EXPECT_NE(scene().find("banner"), nullptr);
    frames(20);
    EXPECT_EQ(scene().find("banner"), nullptr);
}

// Compares rotations, not angles, because different triples can mean the same turn. At x = 90, the
// middle angle of this order, y and z turn about the same axis and the split between them is not
// unique.
TEST_F(TestWorld, EulerAnglesRoundTripInZxyOrder) {
    load("S", [](Scene& s) { s.create("t"); });
    Transform& t = scene().find("t")->transform();
    const glm::vec3 cases[] = {{0, 0, 90}, {30, 40, 50}, {90, 0, 0}, {0, 270, 10}, {350, 10, 200}};
    for (const glm::vec3& e : cases) {
        t.setEulerAngles(e);
        const glm::quat back = Transform::fromEuler(t.eulerAngles());
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(back, t.rotation())), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    t.setEulerAngles({0, 0, 90});
    EXPECT_NEAR(t.right().y, 1.0f, 1e-5f);  // about z: +x turns toward +y
    t.setEulerAngles({90, 0, 0});
    EXPECT_NEAR(t.forward().y, -1.0f, 1e-5f);  // about x: +z turns toward -y
}

// The integer range leaves out its upper bound, the float range may reach it. With 20 possible
// values, 2000 draws should give 15 about a hundred times, so missing it means the low end is cut
// off. The fixed seed keeps the run repeatable.
TEST_F(TestWorld, RandomRangesHonourTheirBounds) {
    Random::seed(1);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(15, 35);
        ASSERT_GE(v, 15);
        ASSERT_LT(v, 35);
        sawLow |= v == 15;
        const float f = Random::range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives back its bound.
    EXPECT_EQ(Random::range(3, 3), 3);
}

TEST_F(TestWorld, TheStateDumpWritesAnyBytesAsUtf8) {
    // A label, a name and a provider's field holding bytes that are not UTF-8.
    load("S", [](Scene& s) {
        s.create("Label").addComponent<TextLabel>("caf\xE9 \xC3");
        s.create("N\xFF");
    });
    StateDump::addProvider([](nlohmann::json& state) {
        // The literal is split because a hex escape takes in all the hex digits that follow:
        // "\x80b" would be read as a single escape.
        state["field"] = std::string(
            "a\x80"
            "b");
    });
    // Parsing is a check in itself, since the JSON library throws on a string that is not valid
    // UTF-8.
    const nlohmann::json dump = nlohmann::json::parse(StateDump::text());
    EXPECT_EQ(dump["objects"][0]["text"], "caf\uFFFD \uFFFD");
    EXPECT_EQ(dump["objects"][1]["name"], "N\uFFFD");
    EXPECT_EQ(dump["state"]["field"], "a\uFFFDb");
    EXPECT_EQ(dump["scene"], "S");
}

// The count goes by bytes, not by sequences: a three-byte surrogate gives three replacement
// characters, and the two bytes left of a cut sequence give two.
TEST(Utf8, BadBytesAreFoundAndEachBecomesOneReplacementCharacter) {
    struct Case {
        const char* what;
        std::string text;
        std::string repaired;
        std::size_t bad;
    };
    // The NUL case passes its length explicitly, as a string built from a plain literal would end
    // at the NUL.
    const Case cases[] = {
        {"ASCII and well-formed letters", "a é ب 😀", "a é ب 😀", 0},
        {"a Latin-1 byte", "caf\xE9", "caf\uFFFD", 1},
        {"a stray continuation", "\x80x", "\uFFFDx", 1},
        {"a cut sequence at the end", "x\xE2\x82", "x\uFFFD\uFFFD", 2},
        {"an overlong slash", "\xC0\xAF", "\uFFFD\uFFFD", 2},
        {"a surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD", 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD", 4},
        {"a NUL is a character", std::string("a\0b", 3), std::string("a\0b", 3), 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so that a function that leaves the count unwritten
        // when all is well fails too.
        std::size_t bad = 99;
        EXPECT_EQ(replaceInvalidUtf8(c.text, &bad), c.repaired) << c.what;
        EXPECT_EQ(bad, c.bad) << c.what;
        EXPECT_EQ(isValidUtf8(c.text), c.bad == 0) << c.what;
    }
}

TEST(LogFormat, NumbersAndVectors) {
    EXPECT_EQ(formatNumber(24.0f), "24");
    EXPECT_EQ(formatNumber(1.5f), "1.5");
    EXPECT_EQ(formatNumber(0.1f), "0.1");
    EXPECT_EQ(formatVector({1.0f, -2.346f, 0.0f}), "(1.00, -2.35, 0.00)");
}

// The log's numbers have code of their own where the C++ library has no float to_chars (a
// browser's): both ways must read exactly as to_chars writes them, over floats of every size and
// the awkward ones.
TEST(LogFormat, NumbersReadAsToCharsWritesThem) {
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 0.5f,
                                 100000.0f,
                                 1000000.0f,
                                 1e-5f,
                                 1.5e-5f,
                                 123456.7f,
                                 9.999999e9f,
                                 3.4028235e38f,
                                 1.17549435e-38f,
                                 1e-45f,
                                 0.3f,
                                 2.5f,
                                 1e23f,
                                 8.589973e9f,
                                 7.038531e-26f,
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    // From 2^-149, the smallest float above zero, to 2^127, the largest power of two. For normal
    // floats the gap below a power is half the gap above it: next to 1 it is 2^-24 below and 2^-23
    // above, so the shortest digits that read back correctly are harder to find.
    for (int e = -149; e <= 127; ++e) {  // powers of two and their neighbours, where the rounding interval is lopsided
        const float p = std::ldexp(1.0f, e);
        values.insert(values.end(),
                      {p, std::nextafter(p, 0.0f), std::nextafter(p, std::numeric_limits<float>::infinity())});
    }
    for (int i = 0; i < 40; ++i) values.push_back(std::pow(10.0f, static_cast<float>(i - 20)));
    // Steps through the bit patterns by 102947, which gives some 41,600 of them, and stops at that
    // of minus infinity, beyond which there are just NaNs. The positive NaNs on the way are
    // skipped in the loop below.
    for (std::uint64_t bits = 1; bits < 0xFF800000u; bits += 7919u * 13u) {  // every size of float, both signs
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
        values.push_back(-std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    }
    int wrong = 0;
    for (float v : values) {
        // to_chars may write a NaN with a sign, while the log writes a plain "nan"; that is
        // checked on its own at the end.
        if (std::isnan(v)) continue;
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        // to_chars writes no terminating NUL, so the end of the text has to come from r.ptr.
        const std::string expected(buf, r.ptr);
        for (const std::string& got : {formatNumber(v), formatNumberByDigits(v)})
            if (got != expected && ++wrong <= 10)
                ADD_FAILURE() << std::bit_cast<std::uint32_t>(v) << ": " << got << " instead of " << expected;
    }
    // The loop reports the first ten mismatches in detail but counts them all, so a broken
    // formatter does not flood the output and its extent still shows here.
    EXPECT_EQ(wrong, 0) << "of " << values.size() << " values";
    EXPECT_EQ(formatNumber(std::nanf("")), "nan");
    EXPECT_EQ(formatNumberByDigits(std::nanf("")), "nan");
}

// The contract check is on in the build the tests run (RelWithDebInfo, where assert() is off).
TEST(Assert, AFailedContractNamesItselfAndStopsTheProgram) {
    // In this style the death test starts the test program anew for the child instead of going on
    // from a bare fork, so the lines before EXPECT_DEATH run again there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    DISCUP_ASSERT(1 + 1 == 2, "arithmetic holds");
    // The expected text is a regular expression, hence the escaped brackets. The line number is
    // left open so that edits above do not break the test, but the file's name is part of the
    // match.
    EXPECT_DEATH(DISCUP_ASSERT(nullptr != nullptr, "the scene sets the bar"),
                 "Assertion failed: the scene sets the bar \\(nullptr != nullptr\\) at .*CoreTest.cpp:[0-9]+");
}

}  // namespace
}  // namespace discup::test
