/*
 * Copies the shop controllers' fields and the items' properties from the active scene into the
 * state dump.
 */
#include "screens/ShopState.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "screens/MoneyController.h"
#include "screens/ShopController.h"
#include "screens/ShopItemProperties.h"
#include "screens/ShopManager.h"

namespace discup {

void dumpShopState(nlohmann::json& state) {
    Scene* scene = SceneManager::activeScene();
    // Without an active scene the dump is left untouched.
    if (!scene) return;
    for (const auto& object : scene->objects()) {
        // The key names the class, not the object, so with two such controllers the later one in
        // the scene's order wins.
        if (auto* c = object->getComponent<ShopManager>()) state["ShopManager.availableMoney"] = c->availableMoney;
        if (auto* c = object->getComponent<MoneyController>())
            state["MoneyController.availableMoney"] = c->availableMoney;
        if (auto* c = object->getComponent<ShopController>()) {
            state["ShopController.availableMoney"] = c->availableMoney;
            state["ShopController.saveName"] = c->saveName;
        }
        // "shopItems" appears with the first item found; objects sharing a name overwrite one
        // another.
        if (auto* p = object->getComponent<ShopItemProperties>())
            state["shopItems"][object->name()] = {{"itemIndex", p->itemIndex}, {"itemPrice", p->itemPrice}};
    }
}

}  // namespace discup
