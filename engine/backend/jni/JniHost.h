#pragma once

#include "engine/backend/jni/JniSignature.h"
#include "engine/platform/HostBridge.h"

#include <jni.h>

#include <map>
#include <string>

namespace hx {

// The host application's Java side, reached through a JVM: every call looks its static method
// up by class, name and signature (found once, then cached), converts text both ways, keeps its
// local references in a frame of its own, and answers a missing class or method, or a thrown
// exception, with a log line and the neutral result. Called on the game's thread, which must be
// attached to the JVM; classes are found through the class loader of the Java code that called
// into the game there.
class JniHost : public HostBridge {
public:
    explicit JniHost(JavaVM* vm) : vm_(vm) {}
    // Releases the cached classes; on the game's thread.
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    HostValue call(const HostMethod& method, const std::vector<HostValue>& args) override;
    bool provides(const HostMethod& method) const override;

private:
    // The calling thread's environment, or null (logged) when it is not attached.
    JNIEnv* attachedEnv() const;
    // A global reference, or null when the class is missing; misses are kept too.
    jclass findClass(JNIEnv* env, const std::string& name) const;
    jmethodID findMethod(JNIEnv* env, jclass owner, const HostMethod& method) const;
    // Makes the call; the result is meaningless when an exception is left pending.
    static HostValue invoke(JNIEnv* env, jclass owner, jmethodID id, const jni::Signature& signature,
                            const std::vector<HostValue>& args);

    JavaVM* vm_;
    mutable std::map<std::string, jclass> classes_;
    // By class, name and signature joined.
    mutable std::map<std::string, jmethodID> methods_;
};

} // namespace hx
