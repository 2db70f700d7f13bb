#pragma once

namespace hx {

class DrawList;
class Node;

// Fills `list` with what `scene` shows this frame: every visible node in drawing order, with its
// world transform and displayed opacity; a scene's frame ends with the director's overlay.
void buildDrawList(Node* scene, DrawList& list);

} // namespace hx
