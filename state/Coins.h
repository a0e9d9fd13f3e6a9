#pragma once
// Coin arithmetic on the stored wallet: never past the int32 maximum, never below 0. A stored count
// below 0 (another tool's write) counts as 0.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"

namespace discup {

inline int saturatingAdd(int a, int b) {
    const std::int64_t sum = std::max<std::int64_t>(0, a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < 0) return 0;
    return static_cast<int>(sum);
}

// Adds coins to the stored "PlayerMoney", read afresh so that two writers in one scene never lose
// coins; saturates at the int32 maximum. Returns the new balance.
inline int addToWallet(int coins) {
    const int balance = saturatingAdd(Prefs::getInt(keys::PlayerMoney), coins);
    Prefs::setInt(keys::PlayerMoney, balance);
    return balance;
}

}  // namespace discup
