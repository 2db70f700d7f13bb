#include "ContactSheet.h"

#include "engine/backend/sdl/Sdl.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/ColorRect.h"
#include "engine/render/Label.h"

#include <algorithm>

namespace {
constexpr float kTitle = 60;

hx::Size pageSize() { return {ContactSheet::kCell * ContactSheet::kColumns, ContactSheet::kCell * ContactSheet::kRows + kTitle}; }

void fitInto(hx::Node* picture, float box) {
    hx::Size size = picture->getContentSize();
    float longest = std::max(size.width, size.height);
    if (longest > box) picture->setScale(box / longest);
}
} // namespace

ContactSheet::ContactSheet(std::string title) : page_(hx::Node::create()) {
    hx::Size size = pageSize();
    // A checkerboard-free mid grey shows both light and dark art.
    page_->addChild(hx::ColorRect::create({96, 104, 120}, size));
    if (hx::Label* label = hx::Label::create(title, 30, true)) {
        label->setPosition(size.width / 2, size.height - kTitle / 2);
        page_->addChild(label);
    }
}

bool ContactSheet::add(const std::string& name, hx::Node* picture) {
    if (full()) return false;
    int column = count_ % kColumns, row = count_ / kColumns;
    hx::Vec2 centre{(static_cast<float>(column) + 0.5f) * kCell,
                    pageSize().height - kTitle - (static_cast<float>(row) + 0.5f) * kCell};
    if (picture) {
        fitInto(picture, kPicture);
        picture->setPosition(centre + hx::Vec2{0, 12});
        page_->addChild(picture);
    }
    if (hx::Label* label = hx::Label::create(name, 13)) {
        label->setMaxWidth(kCell - 8);
        label->setPosition(centre + hx::Vec2{0, -kCell / 2 + 14});
        page_->addChild(label);
    }
    ++count_;
    return true;
}

bool ContactSheet::save(const std::string& path, int frames) {
    hx::Director& director = hx::Director::instance();
    hx::Scene* scene = hx::Scene::create();
    scene->addChild(page_);
    director.replaceScene(scene);
    for (int i = 0; i < std::max(frames, 1); ++i) director.mainLoop();
    bool saved = hx::sdl::saveScreenshot(director.getRunningScene(), *director.getView(), path);
    page_->removeFromParent();
    return saved;
}
