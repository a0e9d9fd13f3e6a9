#pragma once
// The game's real scenes in-process: every scene registered, taps over named objects as the main
// camera sees them, and the store a test can fill before a scene opens.
#include <string>

#include "ads/DeploymentSettings.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "scenes/AdOverlays.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/ConsentAnswered.h"
#include "tests/support/TestWorld.h"

namespace discup::test {

class ScreenTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Application::resetQuit();
        gameAdPresenter().reset();
        loadDeploymentSettings();
        registerGameScenes();
        consentAnswered();
    }
    // A player who has answered the consent pop-up and the consent form: the screens' own tests
    // run without either on top. The consent tests start from an empty store instead.
    void consentAnswered() {
        for (auto [key, value] : kConsentAnswered) Prefs::setInt(key, value);
    }
    void TearDown() override {
        Application::resetQuit();
        gameAdPresenter().reset();
        TestWorld::TearDown();
    }
    // Loads a scene now and runs its first frame.
    void open(const std::string& name) {
        ASSERT_TRUE(SceneManager::loadNow(name)) << name;
        frames(1);
    }
    // Opens a menu and waits out its start-up lock.
    void openMenu(const std::string& name) {
        open(name);
        runFor(1.05);
    }
    // Press over the object's centre, release one frame later.
    void tap(const std::string& name) {
        GameObject* o = scene().find(name);
        ASSERT_NE(o, nullptr) << "no active object " << name << " in " << scene().name();
        const glm::vec3 p = Camera::main()->worldToScreenPoint(o->transform().position());
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, true, {p.x, p.y}); });
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, false, {p.x, p.y}); });
    }
    void key(Key k) {
        frames(1, 1.0 / 60.0, [&] { InputState::get().key(k, true); });
        frames(1, 1.0 / 60.0, [&] { InputState::get().key(k, false); });
    }
    std::string sceneName() const { return SceneManager::activeSceneName(); }
    // The caption of a button made by the screen kit.
    std::string captionOf(const std::string& button) {
        GameObject* c = scene().findIncludingInactive(button + "-caption");
        return c && c->getComponent<TextLabel>() ? c->getComponent<TextLabel>()->text : "<none>";
    }
};

}  // namespace discup::test
