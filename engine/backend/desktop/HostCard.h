#pragma once

#include "engine/core/RefPtr.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonFocus.h"
#include "engine/ui/Panel.h"

#include <functional>
#include <string>

namespace hx {

class Label;

// One screen of the desktop host over the whole window: a backdrop, and the card's own content
// on top. It counts frames while shown (60 a second, whatever the clock says) and ends once,
// removing itself and telling its owner whether the player went through with it (accepted the
// policy, sat through the advertisement, watched the video, left the game). Its buttons take
// the keyboard's focus (left, right, enter) as a game dialog's do.
class HostCard : public Panel {
public:
    using Ended = std::function<void(bool completed)>;

    void setOnEnded(Ended ended) { ended_ = std::move(ended); }
    int framesShown() const { return frames_; }

    void update(float dt) override;
    void onEnter() override;

protected:
    // Sets up the backdrop over the window (`opacity` of black) and the frame count.
    bool initCard(std::uint8_t backdropOpacity);
    // Called once a frame with the frames shown so far.
    virtual void tick(int frames) {}
    // The back key: by default it does nothing.
    virtual void back() {}
    void end(bool completed);

    // Building blocks in the game's look, added to `parent` centred at `at`.
    static Label* addLabel(Node* parent, const std::string& text, float size, Vec2 at, Color3 color, float maxWidth = 0);
    // A wide button with a title; `onTap` runs on a tap that ends on it, or on enter with the
    // focus on it, while it is bright.
    Button* addButton(Node* parent, const std::string& colour, const std::string& title, Vec2 at,
                             std::function<void()> onTap);
    // The round close button.
    Button* addCloseButton(Node* parent, Vec2 at, std::function<void()> onTap);
    // The game's dialog panel, stretched to `size`, with a ribbon title; returns the panel.
    static Node* addDialog(Node* parent, Size size, const std::string& title);
    // The face of a full-window advertisement: its kind at the top, the game's logo and a pitch.
    void addAdFace(const std::string& kind, const std::string& pitch);

private:
    Ended ended_;
    RefPtr<KeyListener> keys_;
    ButtonFocus focus_;
    int frames_ = 0;
    bool finished_ = false;
};

} // namespace hx
