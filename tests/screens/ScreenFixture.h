#pragma once
// The game's real scenes in-process: every scene registered, taps over named objects as the main
// camera sees them, and the store a test can fill before a scene opens. The bodies are compiled
// once, in ScreenFixture.cpp.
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
    void SetUp() override;
    // A player who has answered the consent pop-up and the consent form: the screens' own tests
    // run without either on top. The consent tests start from an empty store instead.
    void consentAnswered();
    void TearDown() override;
    // Loads a scene now and runs its first frame.
    void open(const std::string& name);
    // The program ends and starts again on the same store, at scene `first`: the services forget
    // the run, as a new process would.
    void nextRun(const std::string& first = "Menu");
    // Opens a menu and waits out its start-up lock.
    void openMenu(const std::string& name);
    // Press over the object's centre, release one frame later.
    void tap(const std::string& name);
    void key(Key k);
    std::string sceneName() const;
    // The caption of a button made by the screen kit.
    std::string captionOf(const std::string& button);
};

}  // namespace discup::test
