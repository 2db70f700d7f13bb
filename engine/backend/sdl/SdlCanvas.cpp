#include "engine/backend/sdl/SdlCanvas.h"

#include "engine/platform/Log.h"
#include "engine/platform/View.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <cmath>

namespace hx {

namespace {
constexpr const char* kTag = "SdlCanvas";
// The software renderer blends and tints this format fastest; GPU renderers take it as it is.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
// Per quad, the triangles bottom-left, bottom-right, top-left and top-left, bottom-right, top-right.
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// Opaque pixels at full opacity can be copied rather than blended: the same picture, drawn faster
// (the software renderer then stretches and copies whole rows).
bool coversOpaquely(const DrawQuad& quad) {
    for (const DrawVertex& corner : quad.corners)
        if (corner.color.a != 255) return false;
    return !quad.texture || quad.texture->isOpaque();
}

SDL_Rect designArea(const View& view) {
    Vec2 offset = view.getViewportOffset();
    Size design = view.getDesignResolutionSize();
    float scale = view.getScale();
    return {static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(offset.y)),
            static_cast<int>(std::lround(design.width * scale)), static_cast<int>(std::lround(design.height * scale))};
}
} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlCanvas::~SdlCanvas() {
    for (auto& [key, upload] : uploads_)
        if (upload.texture) SDL_DestroyTexture(upload.texture);
}

void SdlCanvas::draw(const DrawList& list, const View& view) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect area = designArea(view);
    SDL_RenderSetClipRect(renderer_, &area);

    Vec2 offset = view.getViewportOffset();
    float scale = view.getScale();
    float top = view.getDesignResolutionSize().height;
    Batch batch;
    for (const DrawQuad& quad : list.quads()) {
        Batch next{quad.texture, coversOpaquely(quad)};
        if (next.texture != batch.texture || next.opaque != batch.opaque) {
            flush(batch);
            batch = next;
        }
        int base = static_cast<int>(vertices_.size());
        for (const DrawVertex& corner : quad.corners) {
            SDL_Vertex vertex;
            vertex.position = {offset.x + corner.position.x * scale, offset.y + (top - corner.position.y) * scale};
            vertex.color = {corner.color.r, corner.color.g, corner.color.b, corner.color.a};
            vertex.tex_coord = {corner.uv.x, corner.uv.y};
            vertices_.push_back(vertex);
        }
        for (int index : kQuadIndices) indices_.push_back(base + index);
    }
    flush(batch);
    SDL_RenderSetClipRect(renderer_, nullptr);
    dropUnused();
}

void SdlCanvas::flush(const Batch& batch) {
    if (!indices_.empty()) {
        SDL_Texture* uploaded = batch.texture ? upload(batch.texture) : nullptr;
        SDL_BlendMode blend = batch.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (uploaded) SDL_SetTextureBlendMode(uploaded, blend);
        if (!batch.texture) SDL_SetRenderDrawBlendMode(renderer_, blend);
        if (uploaded || !batch.texture)
            SDL_RenderGeometry(renderer_, uploaded, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

SDL_Texture* SdlCanvas::upload(Texture* texture) {
    auto [entry, added] = uploads_.try_emplace(texture);
    Upload& upload = entry->second;
    if (added) upload.source = texture;
    if (added || upload.version != texture->version()) {
        upload.version = texture->version();
        if (!refresh(upload)) log::error(kTag, "cannot upload texture %s: %s", texture->name().c_str(), SDL_GetError());
    }
    return upload.texture;
}

bool SdlCanvas::refresh(Upload& upload) {
    const Texture& source = *upload.source;
    if (upload.texture && (upload.width != source.width() || upload.height != source.height())) {
        SDL_DestroyTexture(upload.texture);
        upload.texture = nullptr;
    }
    if (!upload.texture) {
        upload.texture = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING,
                                           source.width(), source.height());
        if (!upload.texture) return false;
        upload.width = source.width();
        upload.height = source.height();
    }
    // The software renderer stretches opaque images fastest by nearest pixel, and blends
    // stretched translucent ones fastest (and smoothest) linearly.
    bool nearest = software_ && source.isOpaque();
    SDL_SetTextureScaleMode(upload.texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(upload.texture, nullptr, &pixels, &pitch) != 0) return false;
    int converted = SDL_ConvertPixels(source.width(), source.height(), SDL_PIXELFORMAT_RGBA32, source.pixels().data(),
                                      source.width() * 4, kTextureFormat, pixels, pitch);
    SDL_UnlockTexture(upload.texture);
    return converted == 0;
}

void SdlCanvas::dropUnused() {
    for (auto entry = uploads_.begin(); entry != uploads_.end();) {
        if (entry->second.source->referenceCount() > 1) {
            ++entry;
            continue;
        }
        if (entry->second.texture) SDL_DestroyTexture(entry->second.texture);
        entry = uploads_.erase(entry);
    }
}

} // namespace hx
