/*
 * Formats the reason for refusing a map, cut to 511 bytes, and throws it as Error.
 */
#include "engine/tilemap/TmxError.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace hx::tmx {

void fail(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    throw Error(text);
}

} // namespace hx::tmx
