#include "play/CoinCount.h"

#include <charconv>

CoinCountStep nextCoinCount(int v, int t) {
    if (v < t) {
        if (v < t - 1000) v += 300;
        if (v < t - 200) v += 100;
        if (v < t - 20) v += 10;
        return {v + 1, false};
    }
    if (v <= t + 10) return {t, true};
    if (v > t + 200) v -= 100;
    if (v > t + 20) v -= 10;
    return {v - 1, false};
}

int parseShownCoins(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}
