/*
 * Links the shop hub to its item screens and the menu, and provides showBalance(), which the other
 * shop controllers also call in their awake().
 */
#include "screens/ShopManager.h"

#include <string>

#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"

namespace discup {

int showBalance(TextLabel* label) {
    const int balance = Prefs::getInt(keys::PlayerMoney);
    if (label) label->text = std::to_string(balance);
    return balance;
}

ShopManager::ShopManager() : tap(*this, canTap, TapDetection::Release, TapLock::PerInstance, buttonAnimationSpeed) {
    // Keeps only the pointer, which is enough for the string literals below; a temporary string's
    // characters would be gone by the tap.
    auto load = [](const char* scene) { return [scene] { SceneManager::loadScene(scene); }; };
    tap.buttons = {
        {"shopItem_1", 0.5f, {}, load("ShopFormation")},
        {"shopItem_2", 0.5f, {}, load("ShopTeam")},
        {"Btn-Back", 1.0f, {}, load("Menu")},
    };
}

void ShopManager::awake() { availableMoney = showBalance(playerMoney); }

void ShopManager::update() {
    tap.startTapCheck();
    // Checked apart from the tap handler, so leaving does not wait for its lock.
    if (Input::getKeyDown(Key::Escape)) SceneManager::loadScene("Menu");
}

}  // namespace discup
