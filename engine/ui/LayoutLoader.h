#pragma once

#include "engine/ui/Widget.h"

#include <string>
#include <string_view>

namespace hx {

// Builds widget trees from the game's layout files ("GameUI/*.csb", JSON described in
// README.md). Every call builds a new tree; nothing is cached.
class LayoutLoader {
public:
    // The root of the layout at resource path `path`, auto-released. Null, with one error line
    // naming the file (and the node path), when the file is missing, not JSON, or describes
    // something the widgets cannot show: an unknown type or field, a value of the wrong type or
    // range, an image or sprite frame that cannot be loaded.
    static Widget* load(const std::string& path);
    // The same from a file's text; `fileName` only names it in the error line.
    static Widget* loadFromText(std::string_view text, const std::string& fileName);
};

} // namespace hx
