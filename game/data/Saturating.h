#pragma once

#include <algorithm>
#include <climits>

// `value + delta` held to [0, INT_MAX]: coins and scores never go negative and never wrap.
inline int addSaturated(int value, long long delta) {
    return static_cast<int>(std::clamp(static_cast<long long>(value) + delta, 0LL, static_cast<long long>(INT_MAX)));
}
