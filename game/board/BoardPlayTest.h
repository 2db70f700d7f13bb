#pragma once

#include "board/BoardHost.h"
#include "board/BubbleMgr.h"
#include "board/Launcher.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "play/GameData.h"

namespace hx {
struct Touch;
}

// A developer's view of one level (`hexpop --level ID`): the board, the launcher and the aim line
// on the play screen's layout, shots by touch or mouse, and nothing else. It stands in until the
// real play scenes exist; the combo display only writes log lines.
class BoardPlayTest : public hx::Layer, public BoardHost {
public:
    static hx::Scene* scene(int level);
    static BoardPlayTest* create(int level) { return hx::makeRef<BoardPlayTest>(level); }
    bool init(int level);

    hx::Node* getPlayPanel() const override { return panel_; }
    void showCombo(hx::Vec2 position, int number, int kind) override;
    void showComboSound(hx::Vec2 position, int number, int kind) override;
    void update(float dt) override;

private:
    bool buildScreen();
    bool aim(hx::Vec2 worldPoint);
    void onTouchEnded(hx::Touch* touch);
    void afterShot();

    hx::Node* panel_ = nullptr;
    hx::RefPtr<BubbleMgr> board_;
    hx::RefPtr<Launcher> launcher_;
    hx::RefPtr<GameData> data_;
    int level_ = 0;
};
