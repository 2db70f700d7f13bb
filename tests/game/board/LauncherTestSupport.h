#pragma once

#include "BoardTestSupport.h"

#include "board/Launcher.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlasWidget.h"

namespace boardtest {

// The play screen's real layout: the panel "bg" with "launcher", "sub" and "changelayer", and the
// board layer on it at (-7, 0) as the play scene places it.
class LauncherFixture : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        hx::Node* root = hx::LayoutLoader::load("GameUI/GameScene.csb");
        ASSERT_NE(root, nullptr);
        host->addChild(root);
        panel = root->getChildByName("bg");
        ASSERT_NE(panel, nullptr);
        host->setPlayPanel(panel);
        layer = hx::Node::create();
        layer->setPosition(-7, 0);
        panel->addChild(layer, 2);
        build({});
        launcher = Launcher::create();
    }
    void TearDown() override {
        launcher = nullptr;
        BoardFixture::TearDown();
    }

    void addLauncher(int ready, int shots) {
        launcher->addLauncher(panel, panel->getChildByName("launcher"), ready, shots);
    }
    void setColors(const std::vector<BubbleColor>& colors) {
        for (int i = 0; i < static_cast<int>(colors.size()); ++i) launcher->getReadyBubble(i)->setBubbleColor(colors[i]);
    }
    std::vector<BubbleColor> colors() const {
        std::vector<BubbleColor> out;
        for (int i = 0; i < launcher->getReadyCount(); ++i) out.push_back(launcher->getCurColor(i));
        return out;
    }
    hx::TextAtlasWidget* shotsLabel() const {
        return dynamic_cast<hx::TextAtlasWidget*>(panel->getChildByName("sub")->getChildByName("bubblenum"));
    }
    hx::Vec2 world(hx::Vec2 panelPoint) const { return panel->convertToWorldSpace(panelPoint); }

    hx::RefPtr<Launcher> launcher;
};

} // namespace boardtest
