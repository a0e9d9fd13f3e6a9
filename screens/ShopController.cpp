/*
 * Runs one item screen of the shop. awake() marks what is already owned; update() starts
 * tapManager(), which passes a tapped item to purchase() and reloads the scene after a sale. That
 * reload completes the display: awake() then finds the item's key in the store and markOwned()
 * paints it.
 */
#include "screens/ShopController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderers.h"
#include "platform/store/Prefs.h"
#include "screens/ShopItemProperties.h"
#include "screens/ShopManager.h"
#include "screens/ShopTexts.h"
#include "state/Rewards.h"
#include "state/StoredKeys.h"

namespace discup {
namespace {

bool isItemSlot(const std::string& name) {
    return name == "shopItem_1" || name == "shopItem_2" || name == "shopItem_3";
}

// Index 4 gives "shopItem-4". The key follows the item's index, not the name of its slot, so two
// items with the same index would share ownership.
std::string itemKey(int itemIndex) { return keys::ShopItemPrefix + std::to_string(itemIndex); }

}  // namespace

ShopController::ShopController()
    : tap(*this, canTap, TapDetection::Release, TapLock::PerInstance, buttonAnimationSpeed) {}

// Only a stored 1 counts as owned; with another value the item stays for sale.
bool ShopController::owned(int itemIndex) { return Prefs::getInt(itemKey(itemIndex)) == 1; }

void ShopController::markOwned(GameObject& item) {
    if (auto* r = item.getComponent<MeshRenderer>()) r->material.color = kOwnedColor;
    if (auto* c = item.getComponent<BoxCollider>()) c->setEnabled(false);
    auto* p = item.getComponent<ShopItemProperties>();
    // Without properties the item is still green and closed to taps; there is just no label or
    // coin to change.
    if (!p) return;
    if (p->priceLabel) {
        p->priceLabel->text = GameMultiLang::GetTraduction(shopText::kOwned);
        p->priceLabel->color = glm::vec4(1.0f);
        Transform& t = p->priceLabel->gameObject().transform();  // centred, now that the coin is gone
        t.setLocalPosition({0.0f, t.localPosition().y, t.localPosition().z});
    }
    setActive(p->priceCoin, false);
}

void ShopController::awake() {
    availableMoney = showBalance(playerMoney);
    for (GameObject* item : totalItemsForSale) {
        // Empty entries and objects without properties are passed over, so the scene may leave
        // gaps in the list.
        auto* p = item ? item->getComponent<ShopItemProperties>() : nullptr;
        if (!p || !owned(p->itemIndex)) continue;
        // An item bought before its unlock key existed still unlocks what it stands for.
        if (!p->unlockKey.empty() && Prefs::getInt(p->unlockKey) != 1) Prefs::setInt(p->unlockKey, 1);
        markOwned(*item);
    }
}

void ShopController::update() {
    // A routine is started each frame while the lock is open; without a tapped object it ends at
    // its first check.
    if (canTap) startRoutine(tapManager());
    // Not tied to canTap, so the back key also works while taps are locked.
    if (Input::getKeyDown(Key::Escape)) SceneManager::loadScene("Shop");
}

Routine ShopController::tapManager() {
    GameObject* hit = tap.tappedObject();
    if (!hit) co_return;
    if (isItemSlot(hit->name())) {
        // A refused purchase ends here without a reload, leaving the screen as it was.
        if (!purchase(*hit)) co_return;
        co_await waitSeconds(1.5f);
        SceneManager::loadScene(SceneManager::activeSceneName());
    } else if (hit->name() == "Btn-Back") {
        // Started as its own routine, so the animation runs during the one-second wait.
        startRoutine(tap.animateButton(*hit));
        co_await waitSeconds(1.0f);
        SceneManager::loadScene("Shop");
    }
}

bool ShopController::purchase(GameObject& item) {
    auto* p = item.getComponent<ShopItemProperties>();
    if (!p) return false;
    const int price = p->itemPrice;
    // Paying a negative price would add coins: -50 taken from 100 leaves 150. A price of 0 passes.
    if (price < 0) {
        Log::error("Shop item " + std::to_string(p->itemIndex) + " has a negative price (" + std::to_string(price) +
                   "), not sold");
        return false;
    }
    // Afresh and in one transaction: another purchase or a grant (here or in another copy) may have run.
    const Purchase bought = buyItem(itemKey(p->itemIndex), p->unlockKey, price);
    // Taken over before the outcome is checked, so a refusal also refreshes the field.
    availableMoney = bought.balance;
    // The animation, saveName and the checkout sound below belong to a completed sale.
    if (bought.outcome != Purchase::Outcome::Bought) return false;
    startRoutine(tap.animateButton(item));
    saveName = itemKey(p->itemIndex);
    tap.playSfx(coinsCheckout);
    // Off at once: a second tap in the delay passes the item by.
    if (auto* c = item.getComponent<BoxCollider>()) c->setEnabled(false);
    Log::info("Bought shop item " + std::to_string(p->itemIndex) + " for " + std::to_string(price) +
              " coins, balance " + std::to_string(availableMoney));
    return true;
}

}  // namespace discup
