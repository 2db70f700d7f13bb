#include "engine/render/Sprite.h"

#include "engine/core/Inspection.h"
#include "engine/platform/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace hx {

Sprite* Sprite::create() { return makeRef<Sprite>(); }

Sprite* Sprite::create(const std::string& file) { return makeRef<Sprite>(file); }

Sprite* Sprite::createWithTexture(Texture* texture) {
    return texture ? createWithSpriteFrame(SpriteFrame::create(texture)) : nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { return makeRef<Sprite>(frame); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getFrame(name);
    Sprite* sprite = createWithSpriteFrame(frame);
    if (sprite) sprite->imageName_ = name;
    return sprite;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& file) { return init() && setTexture(file); }

bool Sprite::init(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::setTexture(const std::string& file) {
    Texture* texture = TextureCache::instance().load(file);
    if (!texture) return false;
    show(SpriteFrame::create(texture), file);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    show(texture ? SpriteFrame::create(texture) : nullptr, texture ? texture->name() : std::string());
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getFrame(name);
    if (!frame) return false;
    show(frame, name);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    show(frame, frame && frame->texture() ? frame->texture()->name() : std::string());
}

void Sprite::setTextureRect(Rect rect) {
    if (!frame_) return;
    SpriteFrame* part = SpriteFrame::create(frame_->texture(), rect);
    if (!part) {
        log::error("Sprite", "texture rect (%g, %g, %g, %g) lies outside %s", rect.minX(), rect.minY(),
                   rect.size.width, rect.size.height, imageName_.c_str());
        return;
    }
    frame_ = part;
    setContentSize(part->originalSize());
}

void Sprite::show(SpriteFrame* frame, std::string imageName) {
    frame_ = frame;
    imageName_ = std::move(imageName);
    setContentSize(frame ? frame->originalSize() : Size{});
}

void Sprite::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    if (!frame_ || opacity == 0) return;
    Rect pixels = frame_->rect();
    Rect local{frame_->offset().x, frame_->offset().y, pixels.size.width, pixels.size.height};
    Color3 tint = getColor();
    list.addImage(world, local, frame_->texture(), pixels, {tint.r, tint.g, tint.b, opacity});
}

void Sprite::describe(Inspection& out) const {
    Node::describe(out);
    out.add("image", imageName_);
}

} // namespace hx
