#pragma once

#include "engine/core/Ref.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/Tileset.h"

#include <string>
#include <vector>

namespace hx {

enum class MapOrientation { Orthogonal, Hexagonal };
// Hexagonal maps: the axis along which every other row (y) or column (x) is shifted by half a
// tile, and whether the odd or the even ones are.
enum class StaggerAxis { X, Y };
enum class StaggerIndex { Odd, Even };

struct MapGeometry {
    MapOrientation orientation = MapOrientation::Orthogonal;
    StaggerAxis staggerAxis = StaggerAxis::Y;
    StaggerIndex staggerIndex = StaggerIndex::Odd;
    int hexSideLength = 0; // pixels
    int width = 0;         // tiles
    int height = 0;        // tiles
    int tileWidth = 0;     // pixels
    int tileHeight = 0;    // pixels
};

// A Tiled (TMX) map, read whole when created and never changed afterwards. Only its tilesets
// and tile layers are read; object groups, image layers and properties are skipped.
class TileMap : public Ref {
public:
    // `resourcePath` is relative to the resource root (hx::Files). Null, with an error logged
    // that names the file, when the file is missing, damaged or refused.
    static TileMap* create(const std::string& resourcePath);
    // The same from text already in memory; `resourcePath` names the map in log lines and is where
    // its external tilesets are looked up from.
    static TileMap* createFromXml(const std::string& xml, const std::string& resourcePath);
    bool init(const std::string& xml, const std::string& resourcePath);

    const MapGeometry& geometry() const { return geometry_; }
    // In ascending firstgid order.
    const std::vector<Tileset>& tilesets() const { return tilesets_; }
    // The first top-level tile layer of that name, or null. It lives as long as the map.
    const TileLayer* getLayer(const std::string& name) const;

private:
    MapGeometry geometry_;
    std::vector<Tileset> tilesets_;
    std::vector<TileLayer> layers_;
};

} // namespace hx
