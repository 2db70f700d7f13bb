#include "DialogTestSupport.h"

#include "dialogs/GameFailDialog.h"
#include "engine/core/RefPtr.h"
#include "engine/input/Listeners.h"

namespace {

using dialogtest::framesFor;

// A dialog on the fail dialog's layout whose menu button and opening end are counted.
class ProbeDialog : public BaseDialog {
public:
    static ProbeDialog* create(const std::string& layout, float delay) { return open<ProbeDialog>(layout, delay); }
    void initDialog() override { onTap("btn_menu", [this] { ++taps; }); }
    void showFinish(hx::Node* panel) override { finished += panel == getPanel(); }
    int taps = 0;
    int finished = 0;
};

class BaseDialogTest : public dialogtest::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        openBareScene();
    }
    ProbeDialog* showProbe(float delay) { return show(ProbeDialog::create("GameUI/GameFail.csb", delay)); }

    // A listener behind every dialog that claims any touch it is offered.
    int* countTouchesBehind() {
        auto* listener = hx::TouchListener::create();
        listener->onTouchBegan = [this](hx::Touch*, hx::InputEvent*) { return ++behind_, true; };
        director().input().addTouchListener(listener, runningScene());
        return &behind_;
    }

    // Frames from now until the dialog has left its parent.
    static int framesUntilRemoved(const BaseDialog* dialog) {
        int frames = 0;
        while (dialog->getParent() && frames < 120) {
            step();
            ++frames;
        }
        return frames;
    }

private:
    int behind_ = 0;
};

TEST_F(BaseDialogTest, OpeningDimsAfterTheDelayAndSpringsThePanelInLater) {
    struct Sample {
        float delay;
        float at; // seconds after the dialog joined the scene
        bool dimmed;
        bool dimDone;
        bool panelShown;
        bool finished;
    } samples[] = {
        {0, 0.05f, true, false, false, false},  // the dim starts at once, the panel 0.1 s later
        {0, 0.25f, true, true, true, false},
        {0, 0.45f, true, true, true, true},     // 0.1 + 0.3
        {1.5f, 1.45f, false, false, false, false}, // nothing to see for 1.5 s
        {1.5f, 1.75f, true, true, true, false},
        {1.5f, 1.95f, true, true, true, true},
    };
    for (const Sample& s : samples) {
        hx::RefPtr<ProbeDialog> dialog = showProbe(s.delay);
        ASSERT_TRUE(dialog);
        step(framesFor(s.at));
        SCOPED_TRACE(testing::Message() << "delay " << s.delay << " at " << s.at);
        EXPECT_EQ(dialog->getOpacity() > 0, s.dimmed);
        EXPECT_EQ(dialog->getOpacity() == 180, s.dimDone);
        EXPECT_EQ(dialog->getPanel()->getScale() > 0, s.panelShown);
        EXPECT_EQ(dialog->finished, s.finished ? 1 : 0);
        if (s.finished) {
            EXPECT_FLOAT_EQ(dialog->getPanel()->getScale(), 1);
        }
        dialog->removeFromParent();
    }
}

TEST_F(BaseDialogTest, TouchesReachOnlyTheDialogFromItsCreation) {
    int* behind = countTouchesBehind();
    ProbeDialog* dialog = showProbe(1.5f);
    step();
    for (hx::Vec2 at : {hx::Vec2{10, 10}, hx::Vec2{360, 640}, hx::Vec2{700, 1270}}) {
        touch(hx::TouchPhase::Began, at);
        touch(hx::TouchPhase::Ended, at);
        step();
    }
    EXPECT_EQ(*behind, 0); // invisible, yet it takes every touch
    waitOpened(1.5f);
    press(dialog, "btn_menu");
    tap({10, 10});
    EXPECT_EQ(dialog->taps, 1);
    EXPECT_EQ(*behind, 0);
}

TEST_F(BaseDialogTest, ClosingLandsAtOpacity80AndRemovesTheDialog) {
    hx::RefPtr<ProbeDialog> dialog = showProbe(0);
    waitOpened(0);
    dialog->dialogClose();
    EXPECT_TRUE(dialog->isClosing());
    int frames = framesUntilRemoved(dialog);
    EXPECT_NEAR(frames, framesFor(0.3f), 1);
    EXPECT_EQ(dialog->getOpacity(), 80);
    EXPECT_FLOAT_EQ(dialog->getPanel()->getScale(), 0);
}

TEST_F(BaseDialogTest, ASecondCloseChangesNothing) {
    hx::RefPtr<ProbeDialog> dialog = showProbe(0);
    waitOpened(0);
    dialog->dialogClose();
    step(10);
    dialog->key_back();
    EXPECT_NEAR(10 + framesUntilRemoved(dialog), framesFor(0.3f), 1); // not started again
}

TEST_F(BaseDialogTest, AClosingDialogTakesNoTapAndIsPassedOverByName) {
    hx::RefPtr<ProbeDialog> dialog = showProbe(0);
    dialog->setName(names::kGameFailDialog.text);
    waitOpened(0);
    EXPECT_TRUE(isRoutable(dialog));
    dialog->dialogClose();
    step(2); // the panel still stands almost full size
    press(dialog, "btn_menu");
    EXPECT_EQ(dialog->taps, 0);
    EXPECT_FALSE(isRoutable(dialog));
    EXPECT_EQ(runningChild(names::kGameFailDialog), nullptr);
    EXPECT_TRUE(isRoutable(runningScene()));
}

TEST_F(BaseDialogTest, ClosedWhileOpeningItNeverReportsTheOpeningEnded) {
    hx::RefPtr<ProbeDialog> dialog = showProbe(0);
    step(framesFor(0.2f));
    dialog->dialogClose();
    step(framesFor(0.5f));
    EXPECT_EQ(dialog->finished, 0);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(BaseDialogTest, ALayoutThatCannotServeMakesCreateFailNamingTheFile) {
    const std::string noPanel = std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures/dialogs/no-bg.csb";
    for (const std::string& layout : {noPanel, std::string("GameUI/NoSuchDialog.csb")}) {
        expectErrorLog(layout);
        const std::size_t before = log.lines.size();
        EXPECT_EQ(ProbeDialog::create(layout, 0), nullptr) << layout;
        ASSERT_EQ(log.lines.size(), before + 1) << layout;
        EXPECT_NE(log.lines.back().text.find(layout), std::string::npos) << log.lines.back().str();
    }
}

} // namespace
