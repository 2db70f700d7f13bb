#include "engine/backend/sdl/Sdl.h"
#include "engine/backend/sdl/SoftwareScreenshot.h"
#include "engine/core/Director.h"
#include "engine/platform/View.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

// One play-like frame drawn by the software renderer at 720 x 1280: a full-screen background,
// 499 bubbles of 64 x 64 with soft edges (one in fifty rotated), 20 labels, one of which
// changes its text every frame (a counter). Building the draw list and drawing it onto the
// surface are timed together. Budget: p99 <= 8 ms (reported as the p50_ms and p99_ms counters).

namespace {

hx::Texture* makeTexture(int width, int height, bool disc, const char* name) {
    hx::Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width * height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            float dx = static_cast<float>(x) - width / 2.0f, dy = static_cast<float>(y) - height / 2.0f;
            float edge = width / 2.0f - std::sqrt(dx * dx + dy * dy);
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = 160;
            p[3] = disc ? static_cast<std::uint8_t>(std::clamp(edge, 0.0f, 1.0f) * 255) : 255;
        }
    return hx::Texture::create(std::move(image), name);
}

double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[index];
}

} // namespace

static void BM_SoftwareDraw500Sprites(benchmark::State& state) {
    hx::sdl::installDecoders();
    hx::Director::instance().reset();
    hx::RefPtr<hx::View> view = hx::View::create("Hexpop", {720, 1280});
    view->setDesignResolutionSize(720, 1280, hx::ResolutionPolicy::FixedWidth);
    hx::SoftwareScreenshot frame({720, 1280});
    if (!frame.isValid()) {
        state.SkipWithError("no software renderer");
        return;
    }

    hx::RefPtr<hx::Scene> scene = hx::Scene::create();
    hx::Sprite* background = hx::Sprite::createWithTexture(makeTexture(720, 1280, false, "bg"));
    background->setPosition(360, 640);
    scene->addChild(background);
    hx::Texture* bubble = makeTexture(64, 64, true, "bubble");
    for (int i = 0; i < 499; ++i) {
        hx::Sprite* sprite = hx::Sprite::createWithTexture(bubble);
        int row = i / 11, column = i % 11;
        sprite->setPosition(static_cast<float>(column * 65 + (row % 2) * 32 + 32), static_cast<float>(1250 - (row * 56) % 1250));
        if (i % 50 == 0) sprite->setRotation(static_cast<float>(i));
        scene->addChild(sprite);
    }
    std::vector<hx::Label*> labels;
    for (int i = 0; i < 20; ++i) {
        hx::Label* label = hx::Label::create("Score " + std::to_string(1000 + i * 37), 30, i % 2 == 0);
        label->setPosition(static_cast<float>(120 + (i % 4) * 160), static_cast<float>(100 + (i / 4) * 60));
        scene->addChild(label);
        labels.push_back(label);
    }
    hx::AutoreleasePool::drain();

    std::vector<double> milliseconds;
    int counter = 0;
    for (auto _ : state) {
        labels[0]->setString(std::to_string(counter++));
        auto start = std::chrono::steady_clock::now();
        frame.render(scene.get(), *view);
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["p50_ms"] = percentile(milliseconds, 0.50);
    state.counters["p99_ms"] = percentile(milliseconds, 0.99);
    state.SetItemsProcessed(state.iterations() * 520);
}
BENCHMARK(BM_SoftwareDraw500Sprites)->Unit(benchmark::kMillisecond)->MinTime(2.0);
