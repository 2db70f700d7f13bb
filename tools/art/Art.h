#pragma once

#include "Canvas.h"

#include <filesystem>
#include <string>

namespace art {

// Where the images go. Paths given to it are relative to the resource root, as the game names them.
struct Output {
    std::filesystem::path assets;
    // The JPG images are written here as PNG at the same relative path; make-art.sh converts them.
    std::filesystem::path jpgSources;

    void png(const Canvas& image, const std::string& relative) const;
    void jpg(const Canvas& image, const std::string& relative) const;
};

void makeAppIcons(const Output& out);
void makeBubbles(const Output& out);
void makeMapBackground(const Output& out);
void makeMapCells(const Output& out);
void makeSheets(const Output& out);
void makeUiKit(const Output& out);

} // namespace art
