#pragma once
// In-process test harness: an engine, an in-memory store, a quiet log that tests can read, and
// helpers to load a scene built by a lambda and run frames. The bodies are compiled once, in
// TestWorld.cpp.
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
    void SetUp() override;
    void TearDown() override;

    // Registers a scene under a name and loads it now (its awake phase runs).
    Scene& load(const std::string& name, SceneBuilder builder);
    Scene& scene();

    // Runs n frames of dt real seconds, with an optional input feeder before each.
    void frames(int n, double dt = 1.0 / 60.0, const std::function<void()>& feed = {});
    // Runs frames until `seconds` of real time have passed.
    void runFor(double seconds, double dt = 1.0 / 60.0);

    bool logged(const std::string& line) const;
    int countLogged(const std::string& line) const;

    std::vector<std::string> log;
    std::unique_ptr<PrefsStore> store;
    std::unique_ptr<Engine> engine;
};

}  // namespace discup::test
