#pragma once

#include "sound/Audio.h"

#include <string_view>
#include <vector>

namespace synth {

Mono buttonPress();
Mono ballSwipe();
Mono shootBall();
Mono wallHit();
// Bursts of a group of up to 4, up to 9 and more bubbles.
Mono smallBurst();
Mono mediumBurst();
Mono bigBurst();
Mono bubbleFall();
Mono coin();
Mono gameFail();
Mono win();
Mono itemSparkle();

// The words that have a praise jingle, from the weakest to the strongest.
const std::vector<std::string_view>& praiseWords();
// The jingle of one of praiseWords(), with `voice` (that word spoken; may be empty) over it.
Mono praise(std::string_view word, const Mono& voice);

}  // namespace synth
