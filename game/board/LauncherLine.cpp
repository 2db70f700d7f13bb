#include "board/Launcher.h"

#include "engine/platform/Log.h"

#include <algorithm>

void Launcher::buildLine(hx::Node* panelNode) {
    dots_.clear();
    for (int i = 0; i < kDots; ++i) {
        LinePoint* dot = LinePoint::create("ball/bubbleline_1.png");
        if (!dot) {
            hx::log::error("Launcher", "the aim dots cannot be made: the aim line stays hidden");
            dots_.clear();
            break;
        }
        panelNode->addChild(dot);
        dots_.emplace_back(dot);
    }
    marker_ = hx::Sprite::create("ball/fuzhuxiangweiduan.png");
    if (marker_) panelNode->addChild(marker_.get());
}

int Launcher::usedDots() const { return std::clamp(lineLength_, 0, static_cast<int>(dots_.size())); }

void Launcher::setLength(int dots) {
    lineLength_ = std::clamp(dots, 0, kDots);
    for (std::size_t i = 0; i < dots_.size(); ++i) dots_[i]->setVisible(static_cast<int>(i) < lineLength_);
    updateLineColor(getCurColor(0));
}

void Launcher::updateLineColor(BubbleColor color) {
    for (int i = 0; i < usedDots(); ++i) dots_[static_cast<std::size_t>(i)]->setPointColor(color);
}

void Launcher::setLauncherShow(bool show) {
    if (marker_) marker_->setVisible(show);
    for (int i = 0; i < usedDots(); ++i) dots_[static_cast<std::size_t>(i)]->setVisible(show);
}

bool Launcher::isLauncherShow() const { return !dots_.empty() && dots_[0]->isVisible(); }

void Launcher::updateLinePointPos() {
    for (int i = 0; i < usedDots(); ++i) dots_[static_cast<std::size_t>(i)]->updatePosition();
}
