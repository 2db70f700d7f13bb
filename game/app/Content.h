#pragma once

// The game's start-up work in the loading screen's order of steps, so the loading screen can
// spread it over its ticks and `--level` can do it all at once. Each runs once per process.
namespace content {

// The game data's constants (they follow the window height) and the random seed.
void initData();
// The progress store, which is the first use of the configuration tables.
void initProgress();
// The animation files registered at loading step 3, 5 or 6; another step registers nothing.
void registerArmatures(int step);
void preloadSounds();
// The sprite sheets the screens name their pictures from, and the layouts, loaded once and
// dropped, so a damaged one is reported at start-up.
void preloadLayouts();
// Every step above, in order.
void loadAll();

} // namespace content
