/*
 * Draws a DrawList through an SDL renderer, gathering quads into batches for SDL_RenderGeometry
 * and keeping an uploaded copy of each texture drawn. draw() and redraw() both start with place(),
 * which turns the quads into pixel vertices and clears the tile marks. A GPU renderer then draws
 * everything at once; the software renderer goes through the marked tiles one by one, each under
 * its own clip rectangle. Both return redrawn_, which the next call overwrites. Uploads are made
 * when a batch first needs them and dropped after drawing once nothing else holds the source
 * texture.
 */
#include "engine/backend/sdl/SdlCanvas.h"

#include "engine/platform/Log.h"
#include "engine/platform/View.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace hx {

namespace {
constexpr const char* kTag = "SdlCanvas";
// The software renderer blends and tints this format fastest; GPU renderers take it as it is.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
// Per quad, the triangles bottom-left, bottom-right, top-left and top-left, bottom-right, top-right.
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
// Software tiles, in pixels: small enough that a small change redraws little, large enough that
// a whole frame is not many more calls than one.
constexpr int kTile = 64;
// Pixels a quad may reach past its corners (rounding in SDL's rasterizers).
constexpr int kReach = 1;
// Images are uploaded at the window's scale, rounded up to a sixteenth, never above their own
// size: a smaller window holds smaller copies, and a resize within a step uploads nothing again.
constexpr float kUploadScaleSteps = 16;

// For example 0.53 * 16 = 8.48 rounds up to 9, giving 0.5625, and a view scale of 2 gives 1. The
// small subtraction keeps a scale that float error has put just above a step from rising to the
// next one.
float uploadScale(float viewScale) {
    return std::clamp(std::ceil(viewScale * kUploadScaleSteps - 1e-3f) / kUploadScaleSteps, 1 / kUploadScaleSteps, 1.0f);
}

// At least one pixel, since SDL creates no empty texture: a side of 3 at 1/16 would round to 0.
int scaledSide(int side, float scale) { return std::max(1, static_cast<int>(std::lround(side * scale))); }

// Opaque pixels at full opacity can be copied rather than blended: the same picture, drawn faster
// (the software renderer then stretches and copies whole rows).
bool coversOpaquely(const DrawQuad& quad) {
    for (const DrawVertex& corner : quad.corners)
        if (corner.color.a != 255) return false;
    return !quad.texture || quad.texture->isOpaque();
}

// The part of the output the design fills, in pixels; what lies around it stays black.
SDL_Rect designArea(const View& view) {
    Vec2 offset = view.getViewportOffset();
    Size design = view.getDesignResolutionSize();
    float scale = view.getScale();
    return {static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(offset.y)),
            static_cast<int>(std::lround(design.width * scale)), static_cast<int>(std::lround(design.height * scale))};
}

// True when the quad is a rectangle along the axes, either as it is or given a quarter turn, and
// so fills its bounding box. Exact comparison works because place() puts each corner through the
// same arithmetic, so equal coordinates stay equal.
bool isUpright(const SDL_Vertex* c) {
    auto sameX = [&](int i, int j) { return c[i].position.x == c[j].position.x; };
    auto sameY = [&](int i, int j) { return c[i].position.y == c[j].position.y; };
    return (sameY(0, 1) && sameY(2, 3) && sameX(0, 2) && sameX(1, 3)) ||
           (sameX(0, 1) && sameX(2, 3) && sameY(0, 2) && sameY(1, 3));
}

// Pixel coordinates beyond any target, so that casts to int stay defined.
int pixelFloor(float value) { return static_cast<int>(std::clamp(std::floor(value), -1e8f, 1e8f)); }
int pixelCeil(float value) { return static_cast<int>(std::clamp(std::ceil(value), -1e8f, 1e8f)); }
} // namespace

// A renderer that cannot be queried is treated as a GPU one and drawn whole.
SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The renderer must still exist here, as the textures belong to it.
SdlCanvas::~SdlCanvas() {
    for (auto& [key, upload] : uploads_)
        if (upload.texture) SDL_DestroyTexture(upload.texture);
}

const std::vector<SDL_Rect>& SdlCanvas::draw(const DrawList& list, const View& view) {
    place(list, view);
    if (!software_) {
        drawWhole(view);
        redrawn_.assign(1, SDL_Rect{0, 0, grid_.width, grid_.height});
        return redrawn_;
    }
    // In software a full frame is simply one with all tiles marked, so it takes the same path as a
    // partial one.
    std::fill(marked_.begin(), marked_.end(), true);
    drawMarkedTiles(view);
    return redrawn_;
}

// Expects the target to still hold the last frame outside the changed areas. These are in design
// units with y pointing up, so an area's top edge comes from its maxY: with a design height of
// 1920, scale 0.5 and no offset, y 100 to 200 becomes rows 860 to 910, widened to 859 to 911,
// which marks tile rows 13 and 14.
const std::vector<SDL_Rect>& SdlCanvas::redraw(const DrawList& list, const View& view, const std::vector<Rect>& changed) {
    if (!software_) return draw(list, view);
    place(list, view);
    Vec2 offset = view.getViewportOffset();
    float scale = view.getScale();
    float top = view.getDesignResolutionSize().height;
    for (const Rect& area : changed)
        markTiles(pixelFloor(offset.x + area.minX() * scale) - kReach, pixelFloor(offset.y + (top - area.maxY()) * scale) - kReach,
                  pixelCeil(offset.x + area.maxX() * scale) + kReach, pixelCeil(offset.y + (top - area.minY()) * scale) + kReach);
    drawMarkedTiles(view);
    return redrawn_;
}

// Must run before any tile is marked, because startGrid() clears the marks. Each quad adds exactly
// four vertices, which drawQuads() copies out again starting at placed.first.
void SdlCanvas::place(const DrawList& list, const View& view) {
    startGrid();
    textureScale_ = uploadScale(view.getScale());
    Vec2 offset = view.getViewportOffset();
    float scale = view.getScale();
    float top = view.getDesignResolutionSize().height;
    placed_.clear();
    vertices_.clear();
    for (const DrawQuad& quad : list.quads()) {
        Placed placed;
        placed.first = static_cast<int>(vertices_.size());
        placed.batch = {quad.texture, coversOpaquely(quad)};
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const DrawVertex& corner : quad.corners) {
            SDL_Vertex vertex;
            vertex.position = {offset.x + corner.position.x * scale, offset.y + (top - corner.position.y) * scale};
            vertex.color = {corner.color.r, corner.color.g, corner.color.b, corner.color.a};
            vertex.tex_coord = {corner.uv.x, corner.uv.y};
            vertices_.push_back(vertex);
            minX = std::min(minX, vertex.position.x);
            minY = std::min(minY, vertex.position.y);
            maxX = std::max(maxX, vertex.position.x);
            maxY = std::max(maxY, vertex.position.y);
        }
        // reach is rounded outwards and hides inwards, so that rounding neither skips a quad that
        // shows nor takes a tile for covered when its edge is not. With x from 10.4 to 50.6, reach
        // spans 9 to 52 and hides 12 to 49.
        placed.reach = {pixelFloor(minX) - kReach, pixelFloor(minY) - kReach, pixelCeil(maxX) + kReach,
                        pixelCeil(maxY) + kReach};
        if (placed.batch.opaque && isUpright(&vertices_[static_cast<std::size_t>(placed.first)]))
            placed.hides = {pixelCeil(minX) + kReach, pixelCeil(minY) + kReach, pixelFloor(maxX) - kReach,
                            pixelFloor(maxY) - kReach};
        placed_.push_back(placed);
    }
}

// The size is read anew for each frame, so a resize needs no call of its own.
void SdlCanvas::startGrid() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // Rounded up, so the last column and row may be narrower: 1000 x 100 pixels make 16 x 2 tiles,
    // the last column 40 wide and the last row 36 high.
    grid_ = {width, height, (width + kTile - 1) / kTile, (height + kTile - 1) / kTile};
    marked_.assign(static_cast<std::size_t>(grid_.columns) * static_cast<std::size_t>(grid_.rows), false);
}

// Both ends are inclusive: x from 60 to 130 marks columns 0 to 2. The area may stick out of the
// target, and one wholly outside marks nothing.
void SdlCanvas::markTiles(int minX, int minY, int maxX, int maxY) {
    int fromColumn = std::max(minX, 0) / kTile, toColumn = std::min(maxX, grid_.width - 1) / kTile;
    int fromRow = std::max(minY, 0) / kTile, toRow = std::min(maxY, grid_.height - 1) / kTile;
    if (maxX <= 0 || maxY <= 0 || minX >= grid_.width || minY >= grid_.height) return;
    for (int row = fromRow; row <= toRow; ++row)
        for (int column = fromColumn; column <= toColumn; ++column)
            marked_[static_cast<std::size_t>(row * grid_.columns + column)] = true;
}

void SdlCanvas::drawMarkedTiles(const View& view) {
    SDL_Rect area = designArea(view);
    for (int row = 0; row < grid_.rows; ++row)
        for (int column = 0; column < grid_.columns; ++column)
            if (marked_[static_cast<std::size_t>(row * grid_.columns + column)]) drawTile(column, row, area);
    // Takes the last tile's clip off again, so that it does not limit whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    collectRedrawn();
    dropUnused();
}

void SdlCanvas::drawTile(int column, int row, const SDL_Rect& designArea) {
    SDL_Rect tile{column * kTile, row * kTile, std::min(kTile, grid_.width - column * kTile),
                  std::min(kTile, grid_.height - row * kTile)};
    SDL_Rect inside;
    bool shows = SDL_IntersectRect(&tile, &designArea, &inside);
    bool covered = false;
    // What lies under an opaque quad that fills the tile is never seen: start from it.
    std::size_t first = shows ? firstSeen(inside, covered) : 0;
    // Black is needed where no opaque quad fills the tile, or where part of it lies outside the
    // design area. Blending is off because the tile still holds old pixels that must be replaced.
    // A filled rectangle is used since SDL_RenderClear ignores the clip and would wipe the tiles
    // being kept.
    if (!covered || !SDL_RectEquals(&inside, &tile)) {
        SDL_RenderSetClipRect(renderer_, &tile);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &tile);
    }
    if (!shows) return;
    // Keeps quads within this tile. One that reaches into a neighbour would otherwise paint there
    // too, and a translucent one would be blended onto it twice.
    SDL_RenderSetClipRect(renderer_, &inside);
    drawQuads(&inside, first);
}

// Searches from the top, as later quads lie above earlier ones, for the highest quad that hides
// the whole rectangle. If there is none, covered is left alone and drawing starts at the first
// quad.
std::size_t SdlCanvas::firstSeen(const SDL_Rect& rect, bool& covered) const {
    for (std::size_t i = placed_.size(); i-- > 0;)
        if (placed_[i].hides.holds(rect)) {
            covered = true;
            return i;
        }
    return 0;
}

// Boxes that only touch do not overlap: one ending at x = 64 does not concern the tile that begins
// there.
bool SdlCanvas::Box::overlaps(const SDL_Rect& rect) const {
    return maxX > rect.x && minX < rect.x + rect.w && maxY > rect.y && minY < rect.y + rect.h;
}

bool SdlCanvas::Box::holds(const SDL_Rect& rect) const {
    return minX <= rect.x && minY <= rect.y && maxX >= rect.x + rect.w && maxY >= rect.y + rect.h;
}

// The marked tiles as few rectangles: runs along each row, each joined to the same run above.
void SdlCanvas::collectRedrawn() {
    redrawn_.clear();
    auto marked = [&](int column, int row) { return marked_[static_cast<std::size_t>(row * grid_.columns + column)]; };
    for (int row = 0; row < grid_.rows; ++row)
        for (int column = 0; column < grid_.columns; ++column) {
            if (!marked(column, row)) continue;
            int end = column;
            while (end < grid_.columns && marked(end, row)) ++end;
            SDL_Rect run{column * kTile, row * kTile, std::min(end * kTile, grid_.width) - column * kTile,
                         std::min(kTile, grid_.height - row * kTile)};
            // Only a run with the same left edge and width that ends exactly where this one starts
            // is extended. Columns 0 to 2 marked in rows 0 and 1 give a single rectangle of 192 x
            // 128.
            auto above = std::find_if(redrawn_.begin(), redrawn_.end(), [&](const SDL_Rect& r) {
                return r.x == run.x && r.w == run.w && r.y + r.h == run.y;
            });
            if (above != redrawn_.end())
                above->h += run.h;
            else
                redrawn_.push_back(run);
            // The tile at end is unmarked or past the row, so the loop's own increment may skip
            // it.
            column = end;
        }
}

// Clears the whole output first, because a GPU back buffer need not hold the last frame after a
// present. The clip then keeps quads off the bars around the design area.
void SdlCanvas::drawWhole(const View& view) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect area = designArea(view);
    SDL_RenderSetClipRect(renderer_, &area);
    drawQuads(nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    dropUnused();
}

// Only neighbours in the list with the same texture and opacity share a batch; gathering others
// would change which quad lies on top. A null within draws every quad from the given start.
void SdlCanvas::drawQuads(const SDL_Rect* within, std::size_t from) {
    Batch batch;
    for (std::size_t i = from; i < placed_.size(); ++i) {
        const Placed& quad = placed_[i];
        if (within && !quad.reach.overlaps(*within)) continue;
        if (quad.batch.texture != batch.texture || quad.batch.opaque != batch.opaque) {
            flush(batch);
            batch = quad.batch;
        }
        // Indices count from the start of the batch: its third quad has base 8 and adds 8, 9, 10,
        // 10, 9, 11.
        int base = static_cast<int>(batchVertices_.size());
        batchVertices_.insert(batchVertices_.end(), vertices_.begin() + quad.first, vertices_.begin() + quad.first + 4);
        for (int index : kQuadIndices) indices_.push_back(base + index);
    }
    // The last batch has no following quad to trigger its flush.
    flush(batch);
}

void SdlCanvas::flush(const Batch& batch) {
    if (!indices_.empty()) {
        SDL_Texture* uploaded = batch.texture ? upload(batch.texture) : nullptr;
        SDL_BlendMode blend = batch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (uploaded) SDL_SetTextureBlendMode(uploaded, blend);
        // Without a texture, SDL_RenderGeometry takes the blend mode of the renderer's draw state
        // instead.
        if (!batch.texture) SDL_SetRenderDrawBlendMode(renderer_, blend);
        if (uploaded || !batch.texture)
            SDL_RenderGeometry(renderer_, uploaded, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size()));
    }
    // Emptied even when the upload failed and nothing was drawn, or these quads would be drawn
    // with the next batch's texture.
    batchVertices_.clear();
    indices_.clear();
}

// Returns the copy of the texture at the current scale, refreshed if the texture's version or the
// scale has changed, or null if that failed.
SDL_Texture* SdlCanvas::upload(Texture* texture) {
    auto [entry, added] = uploads_.try_emplace(texture);
    Upload& upload = entry->second;
    if (added) upload.source = texture;
    if (added || upload.version != texture->version() || upload.scale != textureScale_) {
        // Noted before the attempt, as refresh() does with the scale, so a failure is logged once
        // and not tried again each frame until one of the two changes.
        upload.version = texture->version();
        if (!refresh(upload)) {
            log::error(kTag, "cannot upload texture %s: %s", texture->name().c_str(), SDL_GetError());
            // Nothing rather than a half-filled picture.
            if (upload.texture) SDL_DestroyTexture(upload.texture);
            upload.texture = nullptr;
        }
    }
    return upload.texture;
}

bool SdlCanvas::refresh(Upload& upload) {
    const Texture& source = *upload.source;
    int width = scaledSide(source.width(), textureScale_), height = scaledSide(source.height(), textureScale_);
    upload.scale = textureScale_;
    // A texture of the right size is refilled in place; only a different size needs a new one.
    if (upload.texture && (upload.width != width || upload.height != height)) {
        SDL_DestroyTexture(upload.texture);
        upload.texture = nullptr;
    }
    if (!upload.texture) {
        upload.texture = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!upload.texture) return false;
        upload.width = width;
        upload.height = height;
    }
    // The software renderer stretches opaque images fastest by nearest pixel, and blends
    // stretched translucent ones fastest (and smoothest) linearly.
    bool nearest = software_ && source.isOpaque();
    SDL_SetTextureScaleMode(upload.texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Each row goes straight into the upload: a resource image is never held whole beside it.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(upload.texture, nullptr, &pixels, &pitch) != 0) return false;
    bool converted = true;
    // The pitch may exceed width * 4, so each row's place is worked out from it. After one failed
    // conversion the remaining rows are passed over, but the texture is still unlocked below.
    bool filled = source.rowsAt(width, height, [&](int y, const std::uint8_t* rgba) {
        if (y >= height) return;
        auto* into = static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
        converted = converted && SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, kTextureFormat,
                                                   into, pitch) == 0;
    });
    SDL_UnlockTexture(upload.texture);
    // Gives the log in upload() a reason, since missing rows are not an SDL error.
    if (!filled) SDL_SetError("its pixels are gone");
    // Leaves before the source's pixels are released, so a failed upload does not cost them.
    if (!filled || !converted) return false;
    source.releasePixels(); // the upload holds them now
    return true;
}

// Stricter than dropUnused(): it also drops uploads whose texture is still held elsewhere but is
// not in this list. Such a texture is uploaded again when it is next drawn.
void SdlCanvas::dropUploadsNotIn(const DrawList& list) {
    std::unordered_set<const Texture*> drawn;
    for (const DrawQuad& quad : list.quads()) drawn.insert(quad.texture);
    for (auto entry = uploads_.begin(); entry != uploads_.end();) {
        if (drawn.count(entry->first)) {
            ++entry;
            continue;
        }
        if (entry->second.texture) SDL_DestroyTexture(entry->second.texture);
        entry = uploads_.erase(entry);
    }
}

void SdlCanvas::dropUnused() {
    for (auto entry = uploads_.begin(); entry != uploads_.end();) {
        // A count of one means the upload itself is the last holder, so nothing can draw this
        // texture again.
        if (entry->second.source->referenceCount() > 1) {
            ++entry;
            continue;
        }
        if (entry->second.texture) SDL_DestroyTexture(entry->second.texture);
        // Erasing yields the next entry, so the loop must not advance by itself.
        entry = uploads_.erase(entry);
    }
}

} // namespace hx
