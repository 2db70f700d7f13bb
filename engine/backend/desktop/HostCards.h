#pragma once

#include "engine/backend/desktop/HostCard.h"

namespace hx {

class Label;
class LoadingBar;

// The privacy-policy dialog: ends, completed, when the player accepts.
class PrivacyCard : public HostCard {
public:
    static PrivacyCard* create();
    bool init() override;
    const char* typeName() const override { return "PrivacyCard"; }
};

// A full-window interstitial: its close button wakes after a countdown; closing completes it.
class InterstitialCard : public HostCard {
public:
    static constexpr int kCountdownFrames = 180;

    static InterstitialCard* create();
    bool init() override;
    const char* typeName() const override { return "InterstitialCard"; }

protected:
    void tick(int frames) override;
    void back() override;

private:
    void close();
    Label* countdown_ = nullptr;
    Button* close_ = nullptr;
};

// A rewarded video: completed when it plays to its end, not when closed before.
class VideoCard : public HostCard {
public:
    static constexpr int kVideoFrames = 300;

    static VideoCard* create();
    bool init() override;
    const char* typeName() const override { return "VideoCard"; }

protected:
    void tick(int frames) override;
    void back() override { end(false); }

private:
    LoadingBar* progress_ = nullptr;
    Label* remaining_ = nullptr;
};

// The exit offer: completed when the player leaves, not when they stay.
class ExitCard : public HostCard {
public:
    static ExitCard* create();
    bool init() override;
    const char* typeName() const override { return "ExitCard"; }

protected:
    void back() override { end(false); }
};

} // namespace hx
