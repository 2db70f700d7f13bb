#pragma once

#include <string>
#include <vector>

namespace hx {

// A tile layer of a TMX map. Tile coordinates are Tiled's: x is the column from the left, y the
// row from the top. A position outside the layer reads as empty.
class TileLayer {
public:
    struct Cell {
        // The global id with the flip and rotation bits cleared; 0 is an empty cell.
        int gid = 0;
        // gid minus the owning tileset's firstgid; 0 for an empty cell too.
        int tileId = 0;
    };

    // `cells` holds width × height cells, row after row.
    TileLayer(std::string name, int width, int height, std::vector<Cell> cells);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The tile's id within its tileset. A level's tileset starts at firstgid 1 and its tile c is
    // drawn as bubble colour c, so this is the bubble colour (0: no bubble).
    int tileAt(int x, int y) const;
    // The global id as the map stores it, without the flip bits (0: empty).
    int gidAt(int x, int y) const;

private:
    const Cell& cellAt(int x, int y) const;

    std::string name_;
    int width_;
    int height_;
    std::vector<Cell> cells_;
};

} // namespace hx
