#include "engine/render/SpriteSheet.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace hx {

namespace {
constexpr const char* kTag = "SpriteSheet";
constexpr std::int64_t kMaxPixels = 1 << 16;

using Json = nlohmann::json;
using NamedFrames = std::vector<std::pair<std::string, RefPtr<SpriteFrame>>>;

std::optional<float> wholePixels(const Json& box, const char* key) {
    auto found = box.find(key);
    if (found == box.end() || !found->is_number_integer()) return std::nullopt;
    auto value = found->get<std::int64_t>();
    if (value < 0 || value > kMaxPixels) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<Rect> frameRect(const Json& box) {
    if (!box.is_object()) return std::nullopt;
    auto x = wholePixels(box, "x"), y = wholePixels(box, "y"), w = wholePixels(box, "w"), h = wholePixels(box, "h");
    if (!x || !y || !w || !h || *w == 0 || *h == 0) return std::nullopt;
    return Rect{*x, *y, *w, *h};
}

// Every frame of the sheet, or nothing after logging the first one at fault.
std::optional<NamedFrames> readFrames(const Json& frames, Texture* texture, const std::string& jsonPath) {
    NamedFrames named;
    for (const auto& [name, box] : frames.items()) {
        auto rect = frameRect(box);
        if (!rect) {
            log::error(kTag, "%s: frame %s needs whole pixel numbers x, y, w and h, with w and h above 0",
                       jsonPath.c_str(), name.c_str());
            return std::nullopt;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, *rect);
        if (!frame) {
            log::error(kTag, "%s: frame %s (%g, %g, %g x %g) reaches outside the %d x %d image %s", jsonPath.c_str(),
                       name.c_str(), rect->minX(), rect->minY(), rect->size.width, rect->size.height,
                       texture->width(), texture->height(), texture->name().c_str());
            return std::nullopt;
        }
        named.emplace_back(name, frame);
    }
    return named;
}
} // namespace

bool SpriteSheet::load(const std::string& jsonPath) {
    auto text = Files::instance().readText(jsonPath);
    if (!text) {
        log::error(kTag, "cannot read the sprite sheet %s", jsonPath.c_str());
        return false;
    }
    return loadFromText(*text, jsonPath);
}

bool SpriteSheet::loadFromText(const std::string& text, const std::string& jsonPath) {
    Json sheet = Json::parse(text, nullptr, false);
    if (sheet.is_discarded()) {
        log::error(kTag, "%s: malformed JSON", jsonPath.c_str());
        return false;
    }
    auto image = sheet.find("image"); // end() unless the sheet is an object
    auto frames = sheet.find("frames");
    if (image == sheet.end() || !image->is_string() || frames == sheet.end() || !frames->is_object()) {
        log::error(kTag, "%s: a sprite sheet needs \"image\" (a path) and \"frames\" (an object)", jsonPath.c_str());
        return false;
    }
    const std::string& imagePath = image->get_ref<const std::string&>();
    if (!Files::instance().isInsideResourceRoot(imagePath)) {
        log::error(kTag, "%s: the image %s lies outside the resource root", jsonPath.c_str(), imagePath.c_str());
        return false;
    }
    Texture* texture = TextureCache::instance().load(imagePath);
    if (!texture) {
        log::error(kTag, "%s: missing image %s", jsonPath.c_str(), imagePath.c_str());
        return false;
    }
    auto named = readFrames(*frames, texture, jsonPath);
    if (!named) return false;
    for (const auto& [name, frame] : *named) SpriteFrameCache::instance().addFrame(name, frame.get());
    return true;
}

} // namespace hx
