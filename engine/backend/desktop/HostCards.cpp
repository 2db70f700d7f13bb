#include "engine/backend/desktop/HostCards.h"

#include "engine/core/Director.h"
#include "engine/render/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"

#include <string>

namespace hx {

namespace {
constexpr Color3 kInk{46, 74, 122};
constexpr Color3 kWhite{255, 255, 255};
constexpr Color3 kMuted{170, 190, 220};
constexpr int kFramesPerSecond = 60;
// The close button's centre from the window's top right corner.
constexpr float kCloseInset = 90;

Size window() { return Director::instance().getWinSize(); }

// Whole seconds left, counting a started second as a whole one.
int secondsLeft(int frames, int total) { return (total - frames + kFramesPerSecond - 1) / kFramesPerSecond; }

} // namespace

PrivacyCard* PrivacyCard::create() { return makeRef<PrivacyCard>(); }

bool PrivacyCard::init() {
    if (!initCard(170)) return false;
    Size panelSize{640, 780};
    Node* panel = addDialog(this, panelSize, "Privacy Policy");
    addLabel(panel,
             "Hexpop keeps your levels, scores and coins on this device only.\n\n"
             "Advertisements in the game may use an anonymous advertising identifier to choose what "
             "they show. No name, e-mail or contact is ever collected.\n\n"
             "Tap Accept to agree and start playing.",
             30, {panelSize.width / 2, panelSize.height / 2 + 40}, kInk, panelSize.width - 110);
    addButton(panel, "green", "Accept", {panelSize.width / 2, 120}, [this] { end(true); });
    return true;
}

InterstitialCard* InterstitialCard::create() { return makeRef<InterstitialCard>(); }

bool InterstitialCard::init() {
    if (!initCard(255)) return false;
    addAdFace("Advertisement", "Pop every bubble.\nNew levels every week!");
    Size size = window();
    countdown_ = addLabel(this, "", 34, {size.width - kCloseInset - 85, size.height - kCloseInset}, kWhite);
    if (countdown_) countdown_->setAnchorPoint({1, 0.5f});
    close_ = addCloseButton(this, {size.width - kCloseInset, size.height - kCloseInset}, [this] { close(); });
    if (close_) close_->setBright(false);
    tick(0);
    return true;
}

void InterstitialCard::tick(int frames) {
    bool open = frames >= kCountdownFrames;
    if (countdown_) countdown_->setString(open ? "" : "Close in " + std::to_string(secondsLeft(frames, kCountdownFrames)));
    if (close_) close_->setBright(open);
}

void InterstitialCard::close() {
    if (framesShown() >= kCountdownFrames) end(true);
}

void InterstitialCard::back() { close(); }

VideoCard* VideoCard::create() { return makeRef<VideoCard>(); }

bool VideoCard::init() {
    if (!initCard(255)) return false;
    addAdFace("Rewarded video", "Watch to the end\nfor your reward");
    Size size = window();
    if (ImageView* frame = ImageView::create("GameUI/loadbar_frame.png")) {
        frame->setPosition(size.width / 2, size.height / 2 - 260);
        addChild(frame);
        if ((progress_ = LoadingBar::create("GameUI/loadbar_fill.png", false, 0))) {
            Size box = frame->getContentSize();
            progress_->setPosition(box.width / 2, box.height / 2);
            frame->addChild(progress_);
        }
    }
    remaining_ = addLabel(this, "", 32, {size.width / 2, size.height / 2 - 340}, kMuted);
    addCloseButton(this, {size.width - kCloseInset, size.height - kCloseInset}, [this] { end(false); });
    tick(0);
    return true;
}

void VideoCard::tick(int frames) {
    if (frames >= kVideoFrames) {
        end(true);
        return;
    }
    if (progress_) progress_->setPercent(100.0f * static_cast<float>(frames) / kVideoFrames);
    if (remaining_) remaining_->setString("Reward in " + std::to_string(secondsLeft(frames, kVideoFrames)) + " s");
}

ExitCard* ExitCard::create() { return makeRef<ExitCard>(); }

bool ExitCard::init() {
    if (!initCard(170)) return false;
    Size panelSize{640, 500};
    Node* panel = addDialog(this, panelSize, "Leave Hexpop?");
    addLabel(panel, "Your progress is saved.\nCome back soon!", 34, {panelSize.width / 2, panelSize.height / 2 + 40},
             kInk, panelSize.width - 80);
    addButton(panel, "orange", "Leave", {panelSize.width / 2 - 148, 115}, [this] { end(true); });
    addButton(panel, "green", "Stay", {panelSize.width / 2 + 148, 115}, [this] { end(false); });
    return true;
}

} // namespace hx
