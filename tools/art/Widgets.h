#pragma once

#include "Color.h"
#include "Paint.h"

#include <cairo.h>

// The UI's building blocks, shared by the separate UI images and the sprite frames.
namespace art {

struct PanelStyle {
    Color border = kWhite;
    Color top = kWhite;    // body at the top
    Color bottom = kWhite; // body at the bottom
    double borderWidth = 8;
    double radius = 40;
    double sheen = 0; // strength of the glassy light over the upper half, 0 for none
    double shadow = 0.4; // opacity of the soft drop shadow
};

// A rounded panel with a soft shadow; `box` holds the panel itself, the shadow falls below it.
void panel(cairo_t* cr, Box box, const PanelStyle& style);

// A chunky pressable button: a lip below, a glossy face and a dark edge. Dimmed buttons are grey
// and flat, for actions that cannot be taken now. `box` includes the lip.
void bevelButton(cairo_t* cr, Box box, double radius, const Color& colour, bool dimmed);

} // namespace art
