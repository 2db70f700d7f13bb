#pragma once

#include "engine/platform/Log.h"

#include <stdexcept>

namespace hx::tmx {

// Why a map file was refused. Thrown inside the loader only; TileMap turns it into a log line.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const char* format, ...) HX_PRINTF(1, 2);

} // namespace hx::tmx
