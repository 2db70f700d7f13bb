// The game's side of libhexpop_jni: the application a Java session runs.
#include "app/GameApplication.h"
#include "engine/backend/jni/JniApplication.h"

hx::Application* hx::jni::createApplication() { return GameApplication::createInstance(); }
