#include "engine/platform/Application.h"

namespace hx {

namespace {
Application* current = nullptr;
}

Application::Application() { current = this; }

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::instance() { return current; }

} // namespace hx
