#pragma once

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace hx {

class DrawList;
class View;

// Draws draw lists into one SDL renderer: design units mapped to pixels as the view fits them,
// black bars around the design area, alpha blending (opaque pixels at full opacity are copied).
// Each texture is uploaded once and again only when its version changes; an upload is dropped
// once nothing but the canvas holds the texture. An uploaded texture lets its own pixels go
// (Texture::releasePixels), so an image is held once. Lives no longer than its renderer.
//
// On SDL's software renderer the target keeps its pixels, and the canvas draws in fixed tiles,
// each clipped to itself: the pixels of a tile depend only on the list, never on which other
// tiles are drawn with it (SDL cuts scaled images with rounding), so redrawing the tiles that
// changed gives exactly the frame a whole draw gives.
class SdlCanvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // False for GPU renderers, whose target is undefined after a present: draw them whole.
    bool keepsFrame() const { return software_; }
    // Draws the whole target: black, and `list` clipped to the design area. Returns the
    // rectangle drawn (pixels).
    const std::vector<SDL_Rect>& draw(const DrawList& list, const View& view);
    // Draws again only the tiles that the areas `changed` (design units) touch, over the last
    // frame; returns the pixel rectangles drawn. A canvas that does not keep its frame draws whole.
    const std::vector<SDL_Rect>& redraw(const DrawList& list, const View& view, const std::vector<Rect>& changed);
    // Drops the uploads of textures `list` does not draw, before a new scene's first frame
    // uploads its own: what the last scene showed is not held beside it.
    void dropUploadsNotIn(const DrawList& list);

private:
    struct Upload {
        RefPtr<Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0; // pixels of the upload, the image's at `scale`
        int height = 0;
        float scale = 1;
    };

    // Consecutive quads drawn in one call: same texture, and all opaque or not.
    struct Batch {
        Texture* texture = nullptr;
        bool opaque = false;
    };

    struct Box {
        int minX = 0, minY = 0, maxX = 0, maxY = 0; // maxX, maxY excluded
        bool overlaps(const SDL_Rect& rect) const;
        bool holds(const SDL_Rect& rect) const;
    };

    // A quad of the list in pixels: its first vertex in vertices_, the pixels it may touch and
    // those it surely paints over (empty unless it is upright and opaque).
    struct Placed {
        int first = 0;
        Box reach;
        Box hides;
        Batch batch;
    };

    struct Grid {
        int width = 0, height = 0; // target pixels
        int columns = 0, rows = 0;
    };

    void place(const DrawList& list, const View& view);
    void startGrid();
    void markTiles(int minX, int minY, int maxX, int maxY);
    void drawMarkedTiles(const View& view);
    void drawTile(int column, int row, const SDL_Rect& designArea);
    // Quads from `from` on that overlap `within` (all when null), in order, batched.
    void drawQuads(const SDL_Rect* within, std::size_t from = 0);
    // The index of the last quad that paints all of `rect` over, else 0; `covered` says which.
    std::size_t firstSeen(const SDL_Rect& rect, bool& covered) const;
    void collectRedrawn();
    void drawWhole(const View& view);

    SDL_Texture* upload(Texture* texture);
    bool refresh(Upload& upload);
    void flush(const Batch& batch);
    void dropUnused();

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::unordered_map<Texture*, Upload> uploads_;
    std::vector<Placed> placed_;
    std::vector<SDL_Vertex> vertices_;     // every placed quad's corners, four each
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> indices_;
    Grid grid_;
    float textureScale_ = 1; // of this frame's uploads
    std::vector<bool> marked_; // tiles to draw, row by row
    std::vector<SDL_Rect> redrawn_;
};

} // namespace hx
