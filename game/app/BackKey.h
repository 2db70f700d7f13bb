#pragma once

// The host's back-key notification: routed by name to the layer on screen. Ignored while
// loading; on the level map the back action follows 0.05 s later, on the play screen at once.
void onBackkeyPressed();
