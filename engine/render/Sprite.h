#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <string>

namespace hx {

// A node that shows a sprite frame: a whole image file or a named frame of a sheet. Its content
// size is the frame's size; the node's colour tints it and its opacity fades it.
class Sprite : public Node {
public:
    // Shows nothing until given a texture or frame.
    static Sprite* create();
    // Null when the image cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when there is no frame of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    // A sprite's anchor starts at its centre.
    bool init() override;
    bool init(const std::string& file);
    bool init(SpriteFrame* frame);
    const char* typeName() const override { return "Sprite"; }

    // Shows the whole image `file`; false, keeping the current picture, when it cannot be loaded.
    bool setTexture(const std::string& file);
    void setTexture(Texture* texture);
    // Shows the named frame; false, keeping the current picture, when there is none.
    bool setSpriteFrame(const std::string& name);
    void setSpriteFrame(SpriteFrame* frame);
    // Shows the part `rect` of the current texture (texture pixels, top-left origin).
    void setTextureRect(Rect rect);

    Texture* getTexture() const { return frame_ ? frame_->texture() : nullptr; }
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The file or frame name shown, empty when none.
    const std::string& getImageName() const { return imageName_; }

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) override;
    void describe(Inspection& out) const override;

private:
    void show(SpriteFrame* frame, std::string imageName);

    RefPtr<SpriteFrame> frame_;
    std::string imageName_;
};

} // namespace hx
