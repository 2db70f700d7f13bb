#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace hx::jni {

// Java strings hold UTF-16. The JNI's own "UTF" functions speak modified UTF-8, which writes a
// character outside the Basic Multilingual Plane as two three-byte surrogates and a NUL as two
// bytes, so text crosses through UTF-16 instead and the game sees standard UTF-8.

// Malformed input (a stray byte, an unpaired surrogate) becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// A new local reference; null with an exception pending when the JVM is out of memory.
jstring newString(JNIEnv* env, std::string_view utf8);
// "" for a null string.
std::string toUtf8(JNIEnv* env, jstring text);

} // namespace hx::jni
