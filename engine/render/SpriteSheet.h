#pragma once

#include <string>

namespace hx {

// A sheet of named pictures packed into one image, as the art tool writes it:
//   {"image": "GameUI/sheet.png", "frames": {"nice.png": {"x": 0, "y": 0, "w": 200, "h": 80}, …}}
// The image path is a resource path; x, y, w and h are whole pixels, x and y from the image's
// top left. Frames are neither rotated nor trimmed.
class SpriteSheet {
public:
    // Adds every frame of the sheet at resource path `jsonPath` to the SpriteFrameCache under its
    // name. False, with a log line naming the file (and the frame), when the file or its image is
    // missing, the JSON is malformed or a frame is wrong; then none of its frames is added.
    static bool load(const std::string& jsonPath);
    // The same from the text of such a file; `jsonPath` names it in log lines.
    static bool loadFromText(const std::string& text, const std::string& jsonPath);
};

} // namespace hx
