#pragma once

namespace hx {

// Bit depths the game asks of its drawing surface.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The game's entry into the engine: one per process, driven by the backend's run loop.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* instance();

    // Asked before the drawing surface is made.
    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    // The engine is up: build the view and run the first scene. False aborts the start.
    virtual bool onLaunch() = 0;
    virtual void onBackground() {}
    virtual void onForeground() {}
};

} // namespace hx
