#pragma once

#include "Art.h"

namespace art {

// The animations' pieces: play's (bursts, fireworks, launcher glow, coins) on "animal/fx.png"
// with its atlas "animal/fx.json", the map's (fog, chest, rays) on "animal/mapfx.png" and
// "animal/mapfx.json", and the standing fog's body on "animal/fogbank.png".
void makeAnimParts(const Output& out);

} // namespace art
