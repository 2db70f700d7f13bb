#include "engine/backend/sdl/RendererChoice.h"

#include <gtest/gtest.h>

namespace {

using hx::RendererWish;

struct Case {
    const char* what;
    RendererWish wish;
    bool display, gpuDevice;
    const char* glRenderer; // null: must not be asked
    bool gpu;
};

class RendererChoiceTest : public ::testing::TestWithParam<Case> {};

TEST_P(RendererChoiceTest, UsesTheGpuOnlyWhereItDrawsInHardware) {
    const Case& c = GetParam();
    bool asked = false;
    hx::GraphicsFacts facts{c.display, c.gpuDevice, [&] {
                                asked = true;
                                return std::string(c.glRenderer ? c.glRenderer : "");
                            }};
    hx::RendererPlan plan = hx::chooseRenderer(c.wish, facts);
    EXPECT_EQ(plan.gpu, c.gpu);
    EXPECT_FALSE(plan.reason.empty());
    if (!c.glRenderer) {
        EXPECT_FALSE(asked) << "probing GL costs a child process";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Machines, RendererChoiceTest,
    ::testing::Values(Case{"hardware", RendererWish::Automatic, true, true, "Mesa Intel(R) UHD Graphics 620", true},
                      Case{"llvmpipe", RendererWish::Automatic, true, true, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
                      Case{"softpipe", RendererWish::Automatic, true, true, "softpipe", false},
                      Case{"swrast", RendererWish::Automatic, true, true, "Mesa X11 swrast", false},
                      Case{"no_context", RendererWish::Automatic, true, true, "", false},
                      Case{"no_device", RendererWish::Automatic, true, false, nullptr, false},
                      Case{"no_display", RendererWish::Automatic, false, true, nullptr, false},
                      Case{"software_asked", RendererWish::Software, true, true, nullptr, false},
                      Case{"gpu_asked", RendererWish::Gpu, true, false, nullptr, true}),
    [](const auto& param) { return std::string(param.param.what); });

} // namespace
