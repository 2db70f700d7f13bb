// The library's entry for a plain JVM (org.hexpop.game.HeadlessGame): start the game headless,
// drive it with the driver's commands, call a host method as the game would, stop it.
#include "engine/backend/jni/JniApplication.h"
#include "engine/backend/jni/JniSession.h"
#include "engine/backend/jni/JniText.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <jni.h>

#include <string>

namespace {
constexpr const char* kTag = "HeadlessGame";

JavaVM* javaVm = nullptr;
// Never destroyed at exit, when the JVM may already be gone: stop() ends it.
hx::JniSession* session = nullptr;

void endSession() {
    delete session;
    session = nullptr;
}

// Whether the session may be driven from this thread; else the reason, as a driver answer.
bool usable(std::string& refusal) {
    if (!session) refusal = R"({"ok":false,"error":"the game is not running"})";
    else if (!session->onGameThread()) refusal = R"({"ok":false,"error":"not the game's thread"})";
    return refusal.empty();
}

std::string bytesToString(JNIEnv* env, jbyteArray bytes) {
    std::string out(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    return out;
}

// Null with an exception pending when the JVM is out of memory.
jbyteArray stringToBytes(JNIEnv* env, const std::string& text) {
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    if (bytes) env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
    return bytes;
}

std::string asText(const hx::HostValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    if (const auto* number = std::get_if<int>(&value)) return std::to_string(*number);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}
} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    javaVm = vm;
    return JNI_VERSION_1_6;
}

// A second start while the game runs is refused.
JNIEXPORT jboolean JNICALL Java_org_hexpop_game_HeadlessGame_start(JNIEnv* env, jclass, jstring assets, jstring dataDir) {
    if (session) {
        hx::log::error(kTag, "the game is already running");
        return JNI_FALSE;
    }
    hx::Files::instance().setResourceRoot(hx::jni::toUtf8(env, assets));
    hx::Files::instance().setDataDir(hx::jni::toUtf8(env, dataDir));
    session = new hx::JniSession(javaVm, *hx::jni::createApplication());
    if (session->launch()) return JNI_TRUE;
    hx::log::error(kTag, "the game did not launch");
    endSession();
    return JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_org_hexpop_game_HeadlessGame_command(JNIEnv* env, jclass, jstring line) {
    std::string answer;
    if (usable(answer)) answer = session->answer(hx::jni::toUtf8(env, line));
    return hx::jni::newString(env, answer);
}

// The UTF-8 bytes of the answer: the text, "true" or "false", the number, or nothing. `text`
// (UTF-8 bytes, or null) is the one text argument, when the signature takes one.
JNIEXPORT jbyteArray JNICALL Java_org_hexpop_game_HeadlessGame_callHost(JNIEnv* env, jclass, jstring className,
                                                                       jstring name, jstring signature, jbyteArray text) {
    std::string refusal;
    if (!usable(refusal)) {
        hx::log::error(kTag, "callHost refused: %s", refusal.c_str());
        return stringToBytes(env, {});
    }
    std::vector<hx::HostValue> args;
    if (text) args.emplace_back(bytesToString(env, text));
    hx::HostMethod method{hx::jni::toUtf8(env, className), hx::jni::toUtf8(env, name), hx::jni::toUtf8(env, signature)};
    return stringToBytes(env, asText(hx::host::bridge().call(method, args)));
}

JNIEXPORT void JNICALL Java_org_hexpop_game_HeadlessGame_stop(JNIEnv*, jclass) {
    std::string refusal;
    if (usable(refusal)) endSession();
    else hx::log::error(kTag, "stop refused: %s", refusal.c_str());
}

} // extern "C"
