#include "engine/backend/sdl/RendererChoice.h"

#include <SDL.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace hx {

namespace {
constexpr int kProbeTimeoutMs = 3000;
constexpr unsigned kGlRenderer = 0x1F01;

bool hasGpuDevice() {
    std::error_code ignored;
    for (const char* node : {"/dev/nvidia0", "/dev/dri/renderD128", "/dev/dri/card0", "/dev/dri/card1"})
        if (std::filesystem::exists(node, ignored)) return true;
    return false;
}

bool hasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::string name = driver ? driver : "";
    return name != "dummy" && name != "offscreen";
}

// Runs in the child: a hidden GL window, one context, its renderer's name on `out`.
[[noreturn]] void reportGlRenderer(int out) {
    std::string name;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
        const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
        if (text) name = reinterpret_cast<const char*>(text);
    }
    ssize_t written = write(out, name.data(), name.size());
    _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
}

std::string probeGlRenderer() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        reportGlRenderer(pipeEnds[1]);
    }
    close(pipeEnds[1]);
    std::string name;
    if (child > 0) {
        pollfd wait{pipeEnds[0], POLLIN, 0};
        std::array<char, 256> chunk{};
        bool ended = false;
        while (!ended && poll(&wait, 1, kProbeTimeoutMs) == 1) {
            ssize_t got = read(pipeEnds[0], chunk.data(), chunk.size());
            if (got > 0)
                name.append(chunk.data(), static_cast<std::size_t>(got));
            else
                ended = true;
        }
        if (!ended) kill(child, SIGKILL); // it hung: a display that cannot make a context
        waitpid(child, nullptr, 0);
    }
    close(pipeEnds[0]);
    return name;
}
} // namespace

bool isSoftwareGl(const std::string& renderer) {
    std::string lower = renderer;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

RendererPlan chooseRenderer(RendererWish wish, const GraphicsFacts& facts) {
    if (wish == RendererWish::Software) return {false, "asked for (--renderer software)"};
    if (wish == RendererWish::Gpu) return {true, "asked for (--renderer gpu)"};
    if (!facts.display) return {false, "no display"};
    if (!facts.gpuDevice) return {false, "no GPU device (/dev/dri, /dev/nvidia0)"};
    std::string gl = facts.glRenderer ? facts.glRenderer() : std::string();
    if (gl.empty()) return {false, "no GL context"};
    if (isSoftwareGl(gl)) return {false, "GL draws on the CPU (" + gl + ")"};
    return {true, "hardware GL (" + gl + ")"};
}

GraphicsFacts machineGraphics() { return {hasDisplay(), hasGpuDevice(), probeGlRenderer}; }

} // namespace hx
