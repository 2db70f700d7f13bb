#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hx {
class Node;
class Widget;
} // namespace hx

// One promoted app of the host's gift list: "id,name,icon file" (the id is the host's).
struct GiftEntry {
    std::string name;
    std::string icon;
};
// None for an empty entry or one of fewer than three comma-separated fields.
std::optional<GiftEntry> parseGiftEntry(const std::string& entry);

// The map's gift button: it shows the host's promoted apps one after another, every 4 s, and
// reports the one shown when touched. With no gift list it shows its layout face and reports
// nothing.
class GiftButton {
public:
    static constexpr int kNoGiftTag = 1111;

    // False (logged) when the layout has no "giftbtn".
    bool init(hx::Node* root);
    // Shows the next gift that parses; an entry that does not leaves the button as it is.
    void updateGiftBtn();

private:
    void giftBtn();

    hx::Widget* button_ = nullptr;
    std::vector<std::string> gifts_;
    std::size_t giftIndex_ = 0;
};
