#pragma once
// The three coin packs ("coinPack_1..3": 200, 500 and 2500 coins). A tap asks the purchase
// service for the pack; its grant adds the coins to the stored wallet, and the scene reloads
// 1.5 s later to show the new balance.
#include <array>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "ui/TapHandler.h"

namespace discup {

class TextLabel;

struct CoinPack {
    const char* button;  // also the product id asked of the purchase service
    int coins;
};
inline constexpr std::array<CoinPack, 3> kCoinPacks{{{"coinPack_1", 200}, {"coinPack_2", 500}, {"coinPack_3", 2500}}};

class MoneyController : public Component {
public:
    // Scene-set.
    TextLabel* playerMoney = nullptr;  // the balance label (may be null)
    AudioClip coinsCheckout;
    AudioClip tapSfx;
    // "Btn-Back" loads "Menu"; off where another controller of the scene serves the same button.
    bool handlesBack = true;

    float buttonAnimationSpeed = 9.0f;
    bool canTap = true;  // per-instance lock
    int availableMoney = 0;

    MoneyController();
    // Reads the balance and builds the button table.
    void awake() override;
    void update() override;

    TapHandler tap;
};

}  // namespace discup
