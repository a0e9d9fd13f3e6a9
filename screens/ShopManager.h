#pragma once
// The shop hub ("Shop"): leads to the formations and the teams for sale and back to the menu,
// and shows the balance. The coin packs beside its buttons are MoneyController's.
#include "platform/core/Component.h"
#include "platform/render/Renderers.h"
#include "ui/TapHandler.h"

namespace discup {

class TextLabel;

// Reads the stored balance and writes it into label (may be null); returns it.
int showBalance(TextLabel* label);

class ShopManager : public Component {
public:
    // Scene-set: the label that shows the balance (may be null).
    TextLabel* playerMoney = nullptr;

    float buttonAnimationSpeed = 9.0f;
    bool canTap = true;  // per-instance lock
    int availableMoney = 0;

    ShopManager();
    void awake() override;
    // Taps; the back key loads "Menu" at once.
    void update() override;

    TapHandler tap;
};

}  // namespace discup
