#pragma once

#include <string>

namespace hx::device {

// The device's language as a lower-case ISO 639-1 code ("en", "zh", …), from the desktop's
// locale unless overridden (the driver's `hostconfig`).
std::string language();
void overrideLanguage(std::string code);
// The locale's upper-case ISO 3166 country code ("TW" for zh_TW.UTF-8); "US" when it names none.
std::string country();

} // namespace hx::device
