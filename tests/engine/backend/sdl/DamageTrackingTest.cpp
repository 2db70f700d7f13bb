#include "engine/backend/sdl/Sdl.h"
#include "engine/backend/sdl/SoftwareScreenshot.h"
#include "engine/core/TransitionFade.h"
#include "engine/platform/View.h"
#include "engine/render/ColorRect.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <cstring>

namespace {

using hx::Vec2;

// A picture with soft edges and detail in every pixel, so that any misplaced or missed pixel shows.
hx::Texture* makeTexture(int width, int height, bool disc) {
    hx::Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width * height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            float dx = x - width / 2.0f, dy = y - height / 2.0f;
            float edge = width / 2.0f - std::sqrt(dx * dx + dy * dy);
            p[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 5);
            p[3] = disc ? static_cast<std::uint8_t>(std::fmin(std::fmax(edge * 64, 0.0f), 255.0f)) : 255;
        }
    return hx::Texture::create(std::move(image));
}

// A play-like screen, stepped frame by frame: the frame drawn with damage tracking must equal the
// same frame drawn whole, pixel for pixel, through shots, bursts, falls, the aim line, a dialog,
// a fade to another scene and a resize.
class DamageTrackingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        hx::sdl::installDecoders();
        view = hx::View::create("Hexpop", {kWidth, kHeight});
        view->setDesignResolutionSize(720, 1280, hx::ResolutionPolicy::FixedWidth);
        tracked = std::make_unique<hx::SoftwareScreenshot>(hx::Size{kWidth, kHeight});
        whole = std::make_unique<hx::SoftwareScreenshot>(hx::Size{kWidth, kHeight});
        ASSERT_TRUE(tracked->isValid() && whole->isValid());
        bubble = makeTexture(64, 64, true);
    }

    hx::Scene* playScene() {
        hx::Scene* scene = hx::Scene::create();
        hx::Sprite* background = hx::Sprite::createWithTexture(makeTexture(96, 160, false));
        background->setPosition(360, 640);
        background->setScale(9.6f); // wider than the screen, as the play panel is
        scene->addChild(background);
        for (int i = 0; i < 33; ++i) {
            hx::Sprite* ball = hx::Sprite::createWithTexture(bubble);
            ball->setPosition(static_cast<float>(40 + (i % 11) * 65 + (i / 11 % 2) * 32), static_cast<float>(1200 - (i / 11) * 56));
            scene->addChild(ball);
            board.push_back(ball);
        }
        shots = hx::Label::create("20", 40, true);
        shots->setPosition(90, 120);
        scene->addChild(shots);
        sparkle = hx::Sprite::createWithTexture(bubble);
        sparkle->setPosition(90, 120);
        sparkle->setScale(1.7f);
        sparkle->setOpacity(150);
        scene->addChild(sparkle);
        return scene;
    }

    // Draws the running scene both ways and compares.
    void frame(const char* what) {
        step();
        hx::Scene* scene = director().getRunningScene();
        tracked->renderChanges(scene, *view);
        whole->render(scene, *view);
        auto seen = tracked->pixels(), expected = whole->pixels();
        ASSERT_TRUE(seen && expected);
        ASSERT_EQ(seen->pixels.size(), expected->pixels.size());
        if (seen->pixels == expected->pixels) return;
        auto differs = std::mismatch(seen->pixels.begin(), seen->pixels.end(), expected->pixels.begin()).first;
        auto at = static_cast<int>((differs - seen->pixels.begin()) / 4);
        ADD_FAILURE() << what << ": pixel (" << at % seen->width << ", " << at / seen->width << ") differs";
    }

    static constexpr float kWidth = 360, kHeight = 640;
    hx::RefPtr<hx::View> view;
    std::unique_ptr<hx::SoftwareScreenshot> tracked, whole;
    hx::Texture* bubble = nullptr;
    std::vector<hx::Sprite*> board;
    hx::Label* shots = nullptr;
    hx::Sprite* sparkle = nullptr;
};

TEST_F(DamageTrackingTest, EveryFrameEqualsTheFrameDrawnWhole) {
    hx::Scene* scene = playScene();
    run(scene);
    for (int f = 0; f < 4; ++f) {
        sparkle->setRotation(static_cast<float>(f * 13));
        frame("idle sparkle");
    }

    std::vector<hx::Sprite*> aim;
    for (int i = 0; i < 12; ++i) {
        hx::Sprite* dot = hx::Sprite::createWithTexture(bubble);
        dot->setScale(0.2f);
        dot->setPosition(360.0f + static_cast<float>(i) * 9.5f, 260.0f + static_cast<float>(i) * 53.3f);
        scene->addChild(dot);
        aim.push_back(dot);
    }
    frame("the aim line appears");

    hx::Sprite* shot = hx::Sprite::createWithTexture(bubble);
    scene->addChild(shot);
    for (auto* dot : aim) dot->removeFromParent();
    for (int f = 0; f < 8; ++f) {
        shot->setPosition(360.0f + static_cast<float>(f) * 17.3f, 200.0f + static_cast<float>(f) * 113.7f);
        shots->setString(std::to_string(19 - f / 4));
        frame("a shot flies");
    }

    for (int f = 0; f < 5; ++f) {
        for (int i = 0; i < 3; ++i) {
            board[static_cast<std::size_t>(i)]->setScale(1.0f + 0.3f * static_cast<float>(f));
            board[static_cast<std::size_t>(i)]->setOpacity(static_cast<std::uint8_t>(255 - 50 * f));
        }
        board[12]->setPosition(board[12]->getPosition() - Vec2{0.3f, 41.7f});
        board[13]->setRotation(static_cast<float>(f) * 31);
        frame("bubbles burst and fall");
    }
    board[13]->setLocalZOrder(-1); // drawn under the others from now on
    frame("a bubble goes behind");

    hx::ColorRect* dialog = hx::ColorRect::create({20, 40, 90}, {520, 400});
    dialog->setPosition(100, 440);
    dialog->setOpacity(0);
    scene->addChild(dialog);
    for (int f = 1; f <= 3; ++f) {
        dialog->setOpacity(static_cast<std::uint8_t>(f * 85));
        frame("a dialog opens");
    }
    dialog->removeFromParent();
    frame("the dialog closes");

    director().replaceScene(hx::TransitionFade::create(0.1f, playScene()));
    for (int f = 0; f < 8; ++f) frame("a fade");

    view->setFrameSize({400, 640});
    frame("a resize");
    sparkle->setRotation(45);
    frame("after the resize");
}

} // namespace
