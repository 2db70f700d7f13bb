#include "engine/backend/jni/JniHost.h"

#include "engine/backend/jni/JniSignature.h"
#include "engine/backend/jni/JniText.h"
#include "engine/platform/Log.h"

namespace hx {

namespace {
constexpr const char* kTag = "JniHost";
// Room for the text arguments and result of one call.
constexpr jint kLocalFrame = 8;

std::string fullName(const HostMethod& method) { return method.className + "." + method.name + method.signature; }

// Clears the pending exception and says what it was.
std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    if (!thrown) return "nothing";
    std::string description = "an exception that cannot describe itself";
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck()) description = jni::toUtf8(env, text);
        env->DeleteLocalRef(text);
    }
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return description;
}

bool argumentsMatch(const jni::Signature& signature, const std::vector<HostValue>& args) {
    if (args.size() != signature.parameters.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const HostValue& arg = args[i];
        switch (signature.parameters[i]) {
        case jni::Kind::Bool: if (!std::holds_alternative<bool>(arg)) return false; break;
        case jni::Kind::Int: if (!std::holds_alternative<int>(arg)) return false; break;
        case jni::Kind::Text: if (!std::holds_alternative<std::string>(arg)) return false; break;
        case jni::Kind::Void: return false;
        }
    }
    return true;
}

// The arguments as the JVM takes them; false with an exception pending when a text could not
// be made. Text arguments are local references of the caller's frame.
bool toJava(JNIEnv* env, const std::vector<HostValue>& args, std::vector<jvalue>& values) {
    values.assign(args.size(), jvalue{});
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const auto* flag = std::get_if<bool>(&args[i])) values[i].z = *flag ? JNI_TRUE : JNI_FALSE;
        if (const auto* number = std::get_if<int>(&args[i])) values[i].i = *number;
        if (const auto* text = std::get_if<std::string>(&args[i])) {
            values[i].l = jni::newString(env, *text);
            if (env->ExceptionCheck()) return false;
        }
    }
    return true;
}
} // namespace

JniHost::~JniHost() {
    JNIEnv* env = attachedEnv();
    if (!env) return;
    for (auto& [name, owner] : classes_)
        if (owner) env->DeleteGlobalRef(owner);
}

HostValue JniHost::call(const HostMethod& method, const std::vector<HostValue>& args) {
    HostValue neutral = host::neutralResult(method.signature);
    std::optional<jni::Signature> signature = jni::parseSignature(method.signature);
    if (!signature || !argumentsMatch(*signature, args)) {
        log::error(kTag, "%s: the arguments do not fit the signature: not called", fullName(method).c_str());
        return neutral;
    }
    JNIEnv* env = attachedEnv();
    jclass owner = env ? findClass(env, method.className) : nullptr;
    jmethodID id = owner ? findMethod(env, owner, method) : nullptr;
    if (!id) {
        log::warn(kTag, "no host method %s: not called", fullName(method).c_str());
        return neutral;
    }
    if (env->PushLocalFrame(kLocalFrame) != JNI_OK) {
        log::error(kTag, "%s not called: %s", fullName(method).c_str(), takeException(env).c_str());
        return neutral;
    }
    HostValue result = invoke(env, owner, id, *signature, args);
    if (env->ExceptionCheck()) {
        log::warn(kTag, "%s threw %s: answered neutral", fullName(method).c_str(), takeException(env).c_str());
        result = neutral;
    }
    env->PopLocalFrame(nullptr);
    return result;
}

bool JniHost::provides(const HostMethod& method) const {
    JNIEnv* env = attachedEnv();
    jclass owner = env ? findClass(env, method.className) : nullptr;
    return owner && findMethod(env, owner, method);
}

JNIEnv* JniHost::attachedEnv() const {
    void* env = nullptr;
    if (vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        log::error(kTag, "the calling thread is not attached to the JVM");
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

jclass JniHost::findClass(JNIEnv* env, const std::string& name) const {
    auto known = classes_.find(name);
    if (known != classes_.end()) return known->second;
    jclass global = nullptr;
    if (jclass local = env->FindClass(name.c_str())) {
        global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    } else {
        log::warn(kTag, "no host class %s: %s", name.c_str(), takeException(env).c_str());
    }
    classes_[name] = global;
    return global;
}

jmethodID JniHost::findMethod(JNIEnv* env, jclass owner, const HostMethod& method) const {
    const std::string key = fullName(method);
    auto known = methods_.find(key);
    if (known != methods_.end()) return known->second;
    jmethodID id = env->GetStaticMethodID(owner, method.name.c_str(), method.signature.c_str());
    if (!id) log::warn(kTag, "host class %s lacks %s%s: %s", method.className.c_str(), method.name.c_str(),
                       method.signature.c_str(), takeException(env).c_str());
    methods_[key] = id;
    return id;
}

HostValue JniHost::invoke(JNIEnv* env, jclass owner, jmethodID id, const jni::Signature& signature,
                          const std::vector<HostValue>& args) {
    std::vector<jvalue> values;
    if (!toJava(env, args, values)) return {};
    switch (signature.result) {
    case jni::Kind::Void: env->CallStaticVoidMethodA(owner, id, values.data()); return {};
    case jni::Kind::Bool: return env->CallStaticBooleanMethodA(owner, id, values.data()) == JNI_TRUE;
    case jni::Kind::Int: return static_cast<int>(env->CallStaticIntMethodA(owner, id, values.data()));
    case jni::Kind::Text: {
        auto text = static_cast<jstring>(env->CallStaticObjectMethodA(owner, id, values.data()));
        if (env->ExceptionCheck()) return {};
        return jni::toUtf8(env, text);
    }
    }
    return {};
}

} // namespace hx
