#pragma once

#include <iosfwd>
#include <string>

// Moving a player's progress between data folders, without a game running: every key of the
// settings store of the data folder in use goes to a settings file, or comes from one. Each says
// what it did on `out`, or why it did nothing on `err`, and answers the process exit code.
// An import checks the whole file (its version, then each key's name, type and range against
// the catalogue) before it writes, and writes all of it in one durable step.
int exportProgress(const std::string& path, std::ostream& out, std::ostream& err);
int importProgress(const std::string& path, std::ostream& out, std::ostream& err);
