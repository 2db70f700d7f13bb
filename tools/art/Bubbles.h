#pragma once

#include "Color.h"

#include <cairo.h>

namespace art {

// The bubble of colour `id` ("ball/bubble_<id>.png"): 1 to 7 play, 8 is a stone, 9 the grey of a
// lost board. Other images (the logo, the continue offer) draw bubbles with it too.
void drawBubble(cairo_t* cr, double cx, double cy, double r, int id);
// The body colour of a playing colour 1 to 7.
Color bubbleColor(int id);

} // namespace art
