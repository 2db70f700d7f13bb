#pragma once

namespace hx {

// What a "By" action adds to a node's value: its own path plus every change others (other
// actions, the game's own moves) made since the action started. Alone, the node follows the path
// exactly; together, the changes add up instead of overwriting each other.
template <class T>
class OwnPath {
public:
    void start(T current) {
        others_ = T{};
        placed_ = current;
    }
    // The value to give the node now that its path is at `own`, `current` being the node's value.
    T place(T current, T own) {
        others_ += current - placed_;
        placed_ = own + others_;
        return placed_;
    }

private:
    T others_{};
    T placed_{};
};

} // namespace hx
