#pragma once

#include <functional>
#include <string>

namespace hx {

// What `--renderer` asks for.
enum class RendererWish { Automatic, Gpu, Software };

struct RendererPlan {
    bool gpu = false;
    std::string reason; // for the log
};

// What the machine shows of its graphics. `glRenderer` is asked only when the answer depends
// on it, because finding out loads a GL library (it runs in a child process).
struct GraphicsFacts {
    bool display = true;  // false for SDL's dummy and offscreen video drivers
    bool gpuDevice = true; // a DRM or NVIDIA device node
    std::function<std::string()> glRenderer; // GL_RENDERER of a new context; empty when none
};

// A hardware GL renderer only where the display has hardware acceleration; SDL's software
// renderer where it has none (Mesa's llvmpipe, softpipe, swrast, or no GL at all).
RendererPlan chooseRenderer(RendererWish wish, const GraphicsFacts& facts);

// True for the names of GL implementations that draw on the CPU.
bool isSoftwareGl(const std::string& renderer);

// The facts of this machine, probing GL (when asked) in a child process so that no GL library
// enters this one. Call before SDL's video starts.
GraphicsFacts machineGraphics();

} // namespace hx
