#pragma once

#include <optional>
#include <string>

// What a level's play is made from, as one number in hex: its layout file's bytes and the table
// values the play reads (section: levelxml, bubblenum, launchernum, mode, shootnum; speedmode:
// startspeed). A level's certificates hold the fingerprint they were made from; where a button
// sits on the map, or which level comes next, does not change it. None when the level has no
// section row or its layout cannot be read.
std::optional<std::string> levelFingerprint(const std::string& assets, int level);
