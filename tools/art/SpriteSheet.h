#pragma once

#include "Art.h"
#include "Canvas.h"

#include <string>
#include <vector>

namespace art {

// Named frames packed into one image, with the JSON atlas the engine reads:
//   {"image": "GameUI/<sheet>.png", "frames": {"nice.png": {"x": 0, "y": 0, "w": 200, "h": 80}, …}}
// x and y count from the image's top left; frames are neither rotated nor trimmed.
class SpriteSheet {
public:
    // `name` without extension, relative to the resource root ("GameUI/PlaySheet").
    explicit SpriteSheet(std::string name) : name_(std::move(name)) {}

    void add(std::string frame, Canvas image);
    // Packs the frames on shelves and writes <name>.png and <name>.json.
    void write(const Output& out) const;
    // A sheet of one frame that fills its image with no padding: an opaque frame keeps its
    // texture opaque, which renderers copy instead of blending.
    static void writeWhole(const Output& out, const std::string& name, const std::string& frame, const Canvas& image);

private:
    struct Frame {
        std::string name;
        Canvas image;
    };
    std::string name_;
    std::vector<Frame> frames_;
};

} // namespace art
