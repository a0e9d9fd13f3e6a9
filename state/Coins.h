#pragma once
// Coin arithmetic on the stored wallet: never past the int32 maximum, never below 0.
#include <climits>
#include <cstdint>

namespace discup {

inline int saturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < 0) return 0;
    return static_cast<int>(sum);
}

}  // namespace discup
