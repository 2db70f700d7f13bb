#pragma once

#include "Art.h"

namespace art {

// The animations' pieces (bursts, fireworks, launcher glow, coins, fog, chest): one sheet,
// "animal/fx.png" with its atlas "animal/fx.json".
void makeAnimParts(const Output& out);

} // namespace art
