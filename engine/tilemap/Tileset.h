#pragma once

#include <string>

namespace hx {

// One tileset of a map, inline or from its .tsx file. Global ids from `firstGid` on belong to it,
// up to the next tileset's firstGid.
struct Tileset {
    std::string name;
    int firstGid = 1;
    // 0 when the file does not say.
    int tileCount = 0;
};

} // namespace hx
