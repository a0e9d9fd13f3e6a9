/*
 * Gives each test a known starting state and turns object names into mouse input. SetUp starts
 * TestWorld before the other steps and TearDown ends it last, so the resets in between run while
 * that world exists. Screens are then reached through open, which loads a scene at once and steps
 * one frame; a failed load there ends only open, not the calling test.
 */
#include "tests/screens/ScreenFixture.h"

#include "platform/services/ServiceLoop.h"

namespace discup::test {

void ScreenTest::SetUp() {
    TestWorld::SetUp();
    Application::resetQuit();
    gameAdPresenter().reset();
    loadDeploymentSettings();
    registerGameScenes();
    consentAnswered();
}

void ScreenTest::consentAnswered() {
    for (auto [key, value] : kConsentAnswered) Prefs::setInt(key, value);
}

void ScreenTest::TearDown() {
    Application::resetQuit();
    gameAdPresenter().reset();
    TestWorld::TearDown();
}

void ScreenTest::open(const std::string& name) {
    ASSERT_TRUE(SceneManager::loadNow(name)) << name;
    frames(1);
}

void ScreenTest::nextRun(const std::string& first) {
    ServiceLoop::reset();
    StateDump::clearProviders();
    LocalAds::reset();
    gameAdPresenter().reset();
    GameMultiLang::reset();
    registerGameScenes();
    open(first);
}

void ScreenTest::openMenu(const std::string& name) {
    open(name);
    runFor(1.05);
}

void ScreenTest::tap(const std::string& name) {
    GameObject* o = scene().find(name);
    ASSERT_NE(o, nullptr) << "no active object " << name << " in " << scene().name();
    // The press goes in as a screen point and not as a call on the object, so the game's own hit
    // test decides what it reaches and a switched-off collider is missed.
    const glm::vec3 p = Camera::main()->worldToScreenPoint(o->transform().position());
    frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, true, {p.x, p.y}); });
    frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, false, {p.x, p.y}); });
}

void ScreenTest::key(Key k) {
    frames(1, 1.0 / 60.0, [&] { InputState::get().key(k, true); });
    frames(1, 1.0 / 60.0, [&] { InputState::get().key(k, false); });
}

std::string ScreenTest::sceneName() const { return SceneManager::activeSceneName(); }

std::string ScreenTest::captionOf(const std::string& button) {
    GameObject* c = scene().findIncludingInactive(button + "-caption");
    return c && c->getComponent<TextLabel>() ? c->getComponent<TextLabel>()->text : "<none>";
}

}  // namespace discup::test
