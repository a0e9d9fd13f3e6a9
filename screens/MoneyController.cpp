/*
 * Sells the coin packs through the purchase service. awake() builds a row per pack; a tap starts
 * buyPack(), and the reload follows on its own delay, whether or not the service has answered. The
 * wallet changes only in the grant's callback.
 */
#include "screens/MoneyController.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Purchases.h"
#include "screens/ShopManager.h"
#include "state/Coins.h"

namespace discup {
namespace {

// The grant may arrive after the scene is gone: it touches the stored wallet only.
void buyPack(const CoinPack& pack) {
    const std::string product = pack.button;
    const int coins = pack.coins;
    Purchases::purchase(product, [product, coins](bool granted) {
        if (!granted) {
            Log::info("Coin pack not granted: " + product);
            return;
        }
        const int balance = addToWallet(coins);
        Log::info("Coin pack " + product + " granted: +" + std::to_string(coins) + " coins, balance " +
                  std::to_string(balance));
    });
}

}  // namespace

// canTap and buttonAnimationSpeed must stay declared before tap, which receives them here.
MoneyController::MoneyController()
    : tap(*this, canTap, TapDetection::Release, TapLock::PerInstance, buttonAnimationSpeed) {}

void MoneyController::awake() {
    availableMoney = showBalance(playerMoney);
    tap.tapSfx = tapSfx;
    // Emptied first, so a repeated awake() does not double the rows.
    tap.buttons.clear();
    for (const CoinPack& pack : kCoinPacks)
        tap.buttons.push_back({pack.button, 1.5f,
                               [this, &pack] {
                                   // pack lies in a constant with static storage, so the captured
                                   // reference outlives the loop.
                                   buyPack(pack);
                                   // From a balance of 300, a 200 pack reads 500 here if the grant
                                   // has already run, otherwise still 300.
                                   availableMoney = Prefs::getInt(keys::PlayerMoney);
                               },
                               [] { SceneManager::loadScene(SceneManager::activeSceneName()); }, coinsCheckout});
    if (handlesBack) tap.buttons.push_back({"Btn-Back", 1.0f, {}, [] { SceneManager::loadScene("Menu"); }});
}

void MoneyController::update() { tap.startTapCheck(); }

}  // namespace discup
