#pragma once
// In-process test harness: an engine, an in-memory store, a quiet log that tests can read, and
// helpers to load a scene built by a lambda and run frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "localization/GameMultiLang.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/services/Ads.h"
#include "platform/services/Push.h"
#include "platform/services/Services.h"
#include "platform/store/Prefs.h"

namespace discup::test {

class TestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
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
    void TearDown() override {
        engine.reset();
        SceneManager::reset();
        Prefs::use(nullptr);
        store.reset();
        Log::setSink(nullptr);
        Clock::setSource(nullptr);
        Application::setInBackground(false);
        LocalAds::reset();
    }

    // Registers a scene under a name and loads it now (its awake phase runs).
    Scene& load(const std::string& name, SceneBuilder builder) {
        SceneManager::registerScene(name, std::move(builder));
        SceneManager::loadNow(name);
        return *SceneManager::activeScene();
    }
    Scene& scene() { return *SceneManager::activeScene(); }

    // Runs n frames of dt real seconds, with an optional input feeder before each.
    void frames(int n, double dt = 1.0 / 60.0, const std::function<void()>& feed = {}) {
        for (int i = 0; i < n; ++i) {
            InputState::get().beginFrame();
            if (feed) feed();
            engine->frame(dt);
        }
    }
    // Runs frames until `seconds` of real time have passed.
    void runFor(double seconds, double dt = 1.0 / 60.0) { frames(static_cast<int>(seconds / dt + 0.5), dt); }

    bool logged(const std::string& line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }
    int countLogged(const std::string& line) const {
        int n = 0;
        for (const auto& l : log) n += l == line;
        return n;
    }

    std::vector<std::string> log;
    std::unique_ptr<PrefsStore> store;
    std::unique_ptr<Engine> engine;
};

}  // namespace discup::test
