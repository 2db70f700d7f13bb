/*
 * Keeps a layer's cells in one row-by-row vector and answers lookups by column and row. Both
 * public lookups go through cellAt, which does the bounds check.
 */
#include "engine/tilemap/TileLayer.h"

#include <cassert>
#include <utility>

namespace hx {

TileLayer::TileLayer(std::string name, int width, int height, std::vector<Cell> cells)
    : name_(std::move(name)), width_(width), height_(height), cells_(std::move(cells)) {
    assert(cells_.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

int TileLayer::tileAt(int x, int y) const { return cellAt(x, y).tileId; }

int TileLayer::gidAt(int x, int y) const { return cellAt(x, y).gid; }

const TileLayer::Cell& TileLayer::cellAt(int x, int y) const {
    // Static, so the returned reference stays valid after the call.
    static const Cell empty;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return empty;
    return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

} // namespace hx
