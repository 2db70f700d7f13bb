#pragma once

namespace hx {
class Application;
}

namespace hx::jni {

// Supplied by the game's side of the library: the application a Java session runs, made anew
// for each session.
Application* createApplication();

} // namespace hx::jni
