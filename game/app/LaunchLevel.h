#pragma once

// `--level ID`: the level's play screen replaces the first scene as soon as the application
// runs, with everything loaded at once; an unknown level stays on the first scene (logged).
// The first scene is drawn once before the loading, so the window shows at once. The level
// solver opens its levels through here too, so that its plays keep the binary's frame count.
void openLevelAtLaunch(int level);
