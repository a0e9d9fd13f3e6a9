/*
 * Runs a computer-against-computer match while nobody touches the game. DemoStarter adds up idle
 * time and calls begin, which hands over a setup and loads the match scene; begin and end both
 * consult the live match record through running().
 */
#include "teams/DemoMatch.h"

#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "state/Match.h"
#include "teams/TeamsManager.h"

namespace discup {

void DemoMatch::begin() {
    if (running()) return;
    MatchSetup setup = MatchSetup::computerOnly(CpuLevel::Hard, CpuLevel::Hard);
    const int home = Random::range(0, TeamsManager::teams);
    setup.playerFlag = home;
    // With an exclusive upper bound the offset is 1 to teams - 1, so the two sides differ: of 10
    // teams, home 9 and a draw of 0 give 0.
    setup.player2Flag = (home + 1 + Random::range(0, TeamsManager::teams - 1)) % TeamsManager::teams;
    setup.opponentFlag = setup.player2Flag;
    setup.demo = true;
    MatchRecord::handOver(std::move(setup));
    SceneManager::loadScene(scene);
}

void DemoMatch::end() {
    if (!running()) return;
    SceneManager::loadScene(menu);
}

bool DemoMatch::running() {
    const Match* live = MatchRecord::live();
    return live && live->setup.demo;
}

bool DemoMatch::anyInput() {
    const InputState& in = InputState::get();
    for (bool d : in.down)
        if (d) return true;
    for (bool k : in.keyDown)
        if (k) return true;
    for (const Touch& t : in.touches)
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

void DemoStarter::update() {
    // Input or a true held() restarts the count; unscaled time keeps it going when the time scale
    // is 0.
    idle = DemoMatch::anyInput() || (held && held()) ? 0.0f : idle + Time::unscaledDeltaTime();
    if (idle >= DemoMatch::idleSeconds) DemoMatch::begin();
}

}  // namespace discup
