#pragma once
// What one shop item is, set by its scene; no behaviour of its own.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace discup {

class GameObject;
class TextLabel;

class ShopItemProperties : public Component {
public:
    std::int32_t itemIndex = 0;  // forms the purchase key "shopItem-" + itemIndex
    std::int32_t itemPrice = 0;  // coins; a negative price is refused
    // The key that owning the item sets to 1 for the rest of the game ("shopTeam-2"); may be empty.
    std::string unlockKey;
    // Shows the price, and "OWNED" once bought (may be null).
    TextLabel* priceLabel = nullptr;
    GameObject* priceCoin = nullptr;  // the coin beside the price, hidden once bought (may be null)
};

}  // namespace discup
