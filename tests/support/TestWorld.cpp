/*
 * Builds a fresh engine, store and log for each test and puts process-wide services back to a
 * known state. Each frame opens the input state, lets the test feed it, then steps the engine, so
 * fed events are seen in that same frame.
 */
#include "tests/support/TestWorld.h"

#include <utility>

namespace discup::test {

void TestWorld::SetUp() {
    Log::setQuiet(true);
    // The sink holds `this`, so TearDown has to remove it before the fixture goes.
    Log::setSink([this](const std::string& line) { log.push_back(line); });
    SceneManager::reset();
    StateDump::clearProviders();
    GameMultiLang::reset();
    Screen::setSafeArea({});
    Screen::setSize(1280, 720);
    Random::seed(7);
    LocalAds::reset();
    PushNotifications::defaultInstance().reset();
    store = std::make_unique<PrefsStore>(":memory:");
    Prefs::use(store.get());
    engine = std::make_unique<Engine>();
}

void TestWorld::TearDown() {
    // The engine goes while its store still exists, and Prefs lets go of the store before it is
    // destroyed.
    engine.reset();
    SceneManager::reset();
    Prefs::use(nullptr);
    store.reset();
    Log::setSink(nullptr);
    Clock::setSource(nullptr);
    Application::setInBackground(false);
    LocalAds::reset();
}

Scene& TestWorld::load(const std::string& name, SceneBuilder builder) {
    SceneManager::registerScene(name, std::move(builder));
    SceneManager::loadNow(name);
    return *SceneManager::activeScene();
}

Scene& TestWorld::scene() { return *SceneManager::activeScene(); }

void TestWorld::frames(int n, double dt, const std::function<void()>& feed) {
    for (int i = 0; i < n; ++i) {
        InputState::get().beginFrame();
        if (feed) feed();
        engine->frame(dt);
    }
}

// Rounds to whole frames: 1.2 seconds at 1/60 are 72.
void TestWorld::runFor(double seconds, double dt) { frames(static_cast<int>(seconds / dt + 0.5), dt); }

bool TestWorld::logged(const std::string& line) const {
    for (const auto& l : log)
        if (l == line) return true;
    return false;
}

int TestWorld::countLogged(const std::string& line) const {
    int n = 0;
    for (const auto& l : log) n += l == line;
    return n;
}

}  // namespace discup::test
