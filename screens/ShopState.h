#pragma once
// The shop screens in the state dump: each controller's availableMoney, keyed
// "<class>.availableMoney", and under "shopItems" each item's itemIndex and itemPrice by its
// object's name.
#include <nlohmann/json_fwd.hpp>

namespace discup {

void dumpShopState(nlohmann::json& state);

}  // namespace discup
