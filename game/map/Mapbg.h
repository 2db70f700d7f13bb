#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

// What a map cell's level buttons are made from and answer to.
struct LevelButtonSetup {
    // The layout's "Level": an image widget with a text atlas "num", cloned for each button.
    const hx::Widget* levelTemplate = nullptr;
    hx::Widget::TouchCallback onTouch;
    // Its button carries the bobbing current-level marker.
    int currentLevel = 0;
};

// The picture of one map cell, with the cell's level buttons on its road, its leaves and, at the
// end of the map, the coming-soon fog. A recycled cell keeps its sprite and children: showing another
// cell hides them all and shows again, or adds, only what that cell needs. Always drawn: the map
// never culls its cells.
class Mapbg : public hx::Sprite {
public:
    // A damaged mapbg row cannot flood a cell with buttons.
    static constexpr int kMaxLevelsPerCell = 64;

    static Mapbg* create();
    const char* typeName() const override { return "Mapbg"; }

    // Shows map cell `cell` (1 at the bottom), whose levels come from the mapbg table; a cell
    // without a row there shows no buttons. `comingSoon`: the end of the map, under the standing
    // fog with its "coming soon" sign. Returns the current level's marker when its button is in
    // this cell, else null.
    hx::Node* showCell(int cell, const LevelButtonSetup& setup, bool comingSoon);

private:
    void showLeaves();
    hx::Node* showLevels(int cell, const LevelButtonSetup& setup);
    hx::Widget* levelButton(int index, const LevelButtonSetup& setup);
    void showComingSoon();
};
