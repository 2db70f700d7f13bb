#include "engine/input/Listeners.h"

namespace hx {

TouchListener* TouchListener::create() { return makeRef<TouchListener>(); }
KeyListener* KeyListener::create() { return makeRef<KeyListener>(); }

} // namespace hx
