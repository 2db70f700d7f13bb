#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace hx {

class DrawList;
class View;

// Draws draw lists into one SDL renderer: design units mapped to pixels as the view fits them,
// black bars around the design area, alpha blending (opaque pixels at full opacity are copied).
// Each texture is uploaded once and again only when its version changes; an upload is dropped
// once nothing but the canvas holds the texture. Lives no longer than its renderer.
class SdlCanvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Clears the whole target to black and draws `list` clipped to the design area.
    void draw(const DrawList& list, const View& view);

private:
    struct Upload {
        RefPtr<Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
    };

    // Consecutive quads drawn in one call: same texture, and all opaque or not.
    struct Batch {
        Texture* texture = nullptr;
        bool opaque = false;
    };

    SDL_Texture* upload(Texture* texture);
    bool refresh(Upload& upload);
    void flush(const Batch& batch);
    void dropUnused();

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::unordered_map<Texture*, Upload> uploads_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace hx
