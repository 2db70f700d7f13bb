#pragma once

#include "sound/Audio.h"

namespace synth {

// The level map's loop: calm and friendly.
Audio mapTheme();
// The play scenes' loop: lively, yet easy to hear for a long time.
Audio playTheme();

}  // namespace synth
