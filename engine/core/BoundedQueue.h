#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace hx {

// A record of the latest `capacity` items: past that the oldest go, and are counted.
template <class T>
class BoundedQueue {
public:
    struct Taken {
        std::vector<T> items;  // oldest first
        std::size_t dropped = 0; // items lost since the last take
    };

    explicit BoundedQueue(std::size_t capacity) : capacity_(capacity) {}

    void push(T item) {
        if (capacity_ == 0) {
            ++dropped_;
            return;
        }
        if (items_.size() == capacity_) {
            items_.pop_front();
            ++dropped_;
        }
        items_.push_back(std::move(item));
    }

    // Everything kept since the last take, and how much was lost; the queue starts empty again.
    Taken take() {
        Taken taken{{std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end())}, dropped_};
        items_.clear();
        dropped_ = 0;
        return taken;
    }

    std::size_t size() const { return items_.size(); }

private:
    std::size_t capacity_;
    std::deque<T> items_;
    std::size_t dropped_ = 0;
};

} // namespace hx
