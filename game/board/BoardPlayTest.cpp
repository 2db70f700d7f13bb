#include "board/BoardPlayTest.h"

#include "data/AudioUtil.h"
#include "data/swCsvMgr.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/input/Listeners.h"
#include "engine/input/Touch.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"

namespace {
constexpr int kBoardLayerZ = 2;
constexpr int kCounterStrip = 80; // the top strip holds the counters: no aiming there
} // namespace

hx::Scene* BoardPlayTest::scene(int level) {
    hx::Scene* scene = hx::Scene::create();
    if (BoardPlayTest* layer = create(level)) scene->addChild(layer);
    return scene;
}

bool BoardPlayTest::init(int level) {
    if (!Layer::init()) return false;
    level_ = level;
    setName("GameScene");
    for (const char* file : {"animal/pao_2/pao_2.csb", "animal/baol00/baol00.csb", "animal/bubble_bomb/PPLqiubaozhazarko0702.csb"})
        hx::ArmatureDataManager::instance().addArmatureFile(file);
    if (!buildScreen()) return false;

    auto* listener = hx::TouchListener::create();
    listener->onTouchBegan = [this](hx::Touch* t, hx::InputEvent*) {
        if (board_->isMoveAllBubbles() || board_->isMoveBubble()) return false;
        if (t->getLocation().y > hx::Director::instance().getWinSize().height - kCounterStrip) return false;
        aim(t->getLocation());
        return true;
    };
    listener->onTouchMoved = [this](hx::Touch* t, hx::InputEvent*) { aim(t->getLocation()); };
    listener->onTouchEnded = [this](hx::Touch* t, hx::InputEvent*) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](hx::Touch*, hx::InputEvent*) { launcher_->setLauncherShow(false); };
    hx::Director::instance().input().addTouchListener(listener, this);
    scheduleUpdate();
    return true;
}

bool BoardPlayTest::buildScreen() {
    const hx::Size win = hx::Director::instance().getWinSize();
    hx::Node* root = hx::LayoutLoader::load("GameUI/GameScene.csb");
    panel_ = root ? root->getChildByName("bg") : nullptr;
    hx::Node* launcherNode = panel_ ? panel_->getChildByName("launcher") : nullptr;
    if (!launcherNode) {
        hx::log::error("BoardPlayTest", "GameUI/GameScene.csb has no panel \"bg\" with a \"launcher\"");
        return false;
    }
    addChild(root);
    panel_->setPosition(win.width * 0.5f, win.height < 1280 ? 640 : win.height * 0.5f);
    for (const char* hidden : {"tiplayer", "pauselayer", "touchlayer", "tishibubble", "warnbubble", "combo", "goodtext"})
        if (hx::Node* node = panel_->getChildByName(hidden)) node->setVisible(false);

    hx::Node* boardLayer = hx::Node::create();
    boardLayer->setPosition(-7, 0);
    panel_->addChild(boardLayer, kBoardLayerZ);
    data_ = GameData::create(1);
    board_ = BubbleMgr::create();
    board_->setBubbleData(level_, boardLayer);
    board_->setGameData(data_);
    board_->setGameScene(this);
    board_->setStartLine(panel_->getChildByName("line1"));
    board_->checkBubbleMinY(GameData::GameLevelMinY, 10);

    const auto& section = swCsvMgr::CreateInstance()->GetCsvsection();
    launcher_ = Launcher::create();
    launcher_->addLauncher(panel_, launcherNode, section.Getlaunchernum(level_), section.Getbubblenum(level_));
    launcher_->checkCurColor(board_);
    launcher_->updateLineColor(launcher_->getCurColor(0));
    launcher_->setLauncherRotation(hx::kPi / 2);
    launcher_->setLauncherShow(false);
    launcher_->launchShow(true);
    return true;
}

bool BoardPlayTest::aim(hx::Vec2 worldPoint) {
    hx::Vec2 point = worldPoint; // runLauncher converts its argument in place
    const bool valid = launcher_->runLauncher(point);
    if (valid) board_->setLauncherLength(launcher_);
    else launcher_->setLauncherShow(false);
    return valid;
}

void BoardPlayTest::onTouchEnded(hx::Touch* touch) {
    if (board_->isMoveBubble()) return;
    hx::Vec2 point = touch->getLocation();
    if (launcher_->getBubbleNum() != 0 && launcher_->runLauncher(point)) {
        AudioUtil::getInstance()->playSoundEffect("sound/shoot_ball.mp3", false, 1, 0, 1);
        const hx::Vec2 start = panel_->convertToWorldSpace(launcher_->getMoveBubbleStartPos());
        board_->addMoveBubble(start, touch->getLocation(), launcher_->getCurColor(0));
        launcher_->updateCurColor(board_->getProbabilityColor());
        launcher_->removeCurReadyBubble();
    }
    launcher_->setLauncherShow(false);
}

void BoardPlayTest::update(float) {
    board_->updateBubbleNodeByMove();
    if (launcher_->isLauncherShow()) {
        LinePoint::updateOffset();
        launcher_->updateLinePointPos();
    }
    if (!board_->isMoveBubble()) return;
    board_->updateMoveBubbles();
    if (!board_->isMoveBubble()) afterShot();
}

void BoardPlayTest::afterShot() {
    board_->checkBubbleMinY(GameData::GameLevelMinY, 10);
    launcher_->checkCurColor(board_);
    hx::log::info("BoardPlayTest", "level %d: score %d, combo %d, %d bubbles, %d shots left", level_, data_->getScore(),
                  data_->getCombo(), board_->getTotalBubbleNum(), launcher_->getBubbleNum());
}

void BoardPlayTest::showCombo(hx::Vec2, int number, int kind) {
    hx::log::info("BoardPlayTest", "combo %d (kind %d)", number, kind);
}

void BoardPlayTest::showComboSound(hx::Vec2, int number, int kind) {
    hx::log::info("BoardPlayTest", "praise %d (kind %d)", number, kind);
}
