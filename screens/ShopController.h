#pragma once
// An item screen of the shop ("ShopTeam", "ShopFormation"): up to three items "shopItem_1..3",
// each with a ShopItemProperties. An affordable tap buys the item: the price leaves the stored
// wallet, "shopItem-" + its index and its unlock key are stored as 1, and the screen reloads
// 1.5 s later with the item in green. An owned item cannot be bought again.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "ui/TapHandler.h"

namespace discup {

class TextLabel;

class ShopController : public Component {
public:
    // Scene-set.
    TextLabel* playerMoney = nullptr;            // the balance label (may be null)
    AudioClip coinsCheckout;                     // played on a purchase
    std::vector<GameObject*> totalItemsForSale;  // items marked at creation when owned (may be empty)

    float buttonAnimationSpeed = 9.0f;
    bool canTap = true;  // per-instance lock
    int availableMoney = 0;
    std::string saveName;  // the key of the last purchase

    // The colour of an owned item's material.
    static constexpr glm::vec4 kOwnedColor{0.0f, 1.0f, 0.0f, 1.0f};

    ShopController();
    // Shows the balance and marks the owned items.
    void awake() override;
    // Taps; the back key loads "Shop" at once.
    void update() override;

    // One tap check: an item, or "Btn-Back" (press animation, no sound, "Shop" after 1.0 s).
    Routine tapManager();
    // Buys the item if it can be bought now; true when it was.
    bool purchase(GameObject& item);
    // The green owned state: material colour, collider off, "OWNED" on its price label.
    static void markOwned(GameObject& item);
    static bool owned(int itemIndex);

    TapHandler tap;
};

}  // namespace discup
