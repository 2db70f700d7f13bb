#pragma once

namespace hx {
class Scene;
}

// A new scene holding the play layer of the level's mode (the section table's `mode`: 1 level,
// 2 puzzle, 3 speed); null, with a log line, for an unknown level or mode or a screen that cannot
// be built.
hx::Scene* createPlayScene(int level);
// Starts a level the one way levels start: the new play scene waits behind an interstitial when
// one is due and loaded, else replaces the running scene through a 0.5 s fade. `pacingLevel` is
// the number the pacing counts with (the level id, or 4000 for a puzzle replay). False, with
// nothing changed, when the scene could not be made.
bool startLevel(int level, int pacingLevel);
