#pragma once
// Coin arithmetic on the stored wallet: never past the int32 maximum, never below 0. A stored count
// below 0 (another tool's write) counts as 0.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/store/Prefs.h"
#include "state/StoredKeys.h"

namespace discup {

inline int saturatingAdd(int a, int b) {
    const std::int64_t sum = std::max<std::int64_t>(0, a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < 0) return 0;
    return static_cast<int>(sum);
}

// Adds to a stored count (coins, wins, a tournament level) inside a transaction of the store;
// saturates as saturatingAdd. Returns the new count.
inline int addToStored(PrefsTransaction& t, const std::string& key, int amount) {
    const int stored = t.getInt(key);
    const int sum = saturatingAdd(stored, amount);
    if (sum != stored) t.setInt(key, sum);
    return sum;
}

// The same in one transaction of its own, so that copies of the game adding at once never lose a
// part. Returns the new count.
inline int addToStored(PrefsStore& store, const std::string& key, int amount) {
    return store.updateInt(key, [amount](int stored) { return saturatingAdd(stored, amount); });
}
// The same on the game's store.
inline int addToStored(const std::string& key, int amount) {
    return Prefs::updateInt(key, [amount](int stored) { return saturatingAdd(stored, amount); });
}

// Adds coins to the stored "PlayerMoney". Returns the new balance.
inline int addToWallet(int coins) { return addToStored(keys::PlayerMoney, coins); }

struct Spending {
    bool paid;
    int balance;  // the stored "PlayerMoney" afterwards
};

// Takes price coins (price >= 0) from the stored "PlayerMoney" inside a transaction when it holds
// that many; when it holds fewer, the wallet is left as it is.
inline Spending spendFromWallet(PrefsTransaction& t, int price) {
    const int stored = t.getInt(keys::PlayerMoney);
    const int held = saturatingAdd(stored, 0);
    if (held < price) return {false, stored};
    t.setInt(keys::PlayerMoney, held - price);
    return {true, held - price};
}

}  // namespace discup
