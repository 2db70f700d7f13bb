#pragma once

namespace hx {

// A seam under the settings store's file operations, for tests: once armed, the `n`-th operation
// from then on (opening, reading, writing, syncing, truncating, sizing or deleting a file) fails as
// the disk would, either only that once or every operation from it on. Main thread only.
namespace file_faults {

enum class Mode { Once, FromThenOn };

// Puts the seam under every store opened from now on (failAt does it too); disarmed, it only
// passes calls through.
void install();

// Arms the seam; the count of operations starts again at 0.
void failAt(int n, Mode mode);
// Disarms it: every operation goes through again.
void clear();
// The operations counted since the seam was last armed.
int operations();
// True once an operation was failed since the seam was last armed.
bool fired();

} // namespace file_faults
} // namespace hx
