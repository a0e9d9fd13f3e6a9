/*
 * Runs the menu's self-playing match by swapping global state: the active preferences store, the
 * levels of both sides and the demo flag. DemoStarter counts idle time each frame and calls begin;
 * end undoes the swap in turn and loads the menu. The flag guards both, so repeated calls change
 * nothing.
 */
#include "teams/DemoMatch.h"

#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"
#include "teams/CpuLevel.h"
#include "teams/TeamsManager.h"

namespace discup {
namespace {

// Owns the store that Prefs only points at. It outlives end() and is replaced at the next begin(),
// when Prefs no longer uses it.
std::unique_ptr<PrefsStore>& demoStore() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}
PrefsStore* playersStore = nullptr;

}  // namespace

void DemoMatch::begin() {
    if (running()) return;
    // The player's store must be remembered before the switch, and the switch must precede the
    // writes below, or they would land in the player's data.
    playersStore = Prefs::store();
    demoStore() = std::make_unique<PrefsStore>(":memory:");
    Prefs::use(demoStore().get());
    const int home = Random::range(0, TeamsManager::teams);
    Prefs::setInt(keys::PlayerFlag, home);
    // The offset runs from 1 to teams - 1, so the two sides never share a team: with 8 teams and
    // home 6, it gives 7 or 0 to 5.
    Prefs::setInt(keys::Player2Flag, (home + 1 + Random::range(0, TeamsManager::teams - 1)) % TeamsManager::teams);
    Prefs::setInt(keys::OpponentFlag, Prefs::getInt(keys::Player2Flag));
    Prefs::setInt(keys::HintsShown, 1);
    CpuLevels::side1 = CpuLevel::Hard;
    CpuLevels::side2Override = CpuLevel::Hard;
    CpuLevels::demo = true;
    SceneManager::loadScene(scene);
}

void DemoMatch::end() {
    if (!running()) return;
    CpuLevels::demo = false;
    CpuLevels::reset();
    Prefs::use(playersStore);
    playersStore = nullptr;
    SceneManager::loadScene(menu);
}

bool DemoMatch::running() { return CpuLevels::demo; }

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
    idle = DemoMatch::anyInput() || (held && held()) ? 0.0f : idle + Time::unscaledDeltaTime();
    if (idle >= DemoMatch::idleSeconds) DemoMatch::begin();
}

}  // namespace discup
