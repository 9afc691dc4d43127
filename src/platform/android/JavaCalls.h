#pragma once

// Calls of the host activity's Java methods, shared by the host bridge and the ad plug-in.
#include "JniHelper.h"

#include <deque>
#include <string>

namespace android_calls {

// Java strings made for one call; deleted when the call is over so a long-lived native thread leaks no local refs.
class JavaArgs {
public:
    explicit JavaArgs(JNIEnv* env) : m_env(env) {}
    ~JavaArgs() {
        for (jstring ref : m_strings) {
            if (ref) m_env->DeleteLocalRef(ref);
        }
    }
    JavaArgs(const JavaArgs&) = delete;
    JavaArgs& operator=(const JavaArgs&) = delete;

    jstring operator()(const std::string& text) { return m_strings.emplace_back(engine::JniHelper::newString(m_env, text)); }
    jint operator()(int value) { return static_cast<jint>(value); }

private:
    JNIEnv* m_env;
    std::deque<jstring> m_strings;
};

// The activity and the id of its method, looked up on the object's class at every call.
struct ActivityMethod {
    JNIEnv* env = nullptr;
    jobject activity = nullptr;
    jmethodID id = nullptr;

    ActivityMethod(const char* name, const char* signature) {
        env = engine::JniHelper::getEnv();
        activity = engine::JniHelper::getActivity();
        if (!env || !activity) return;
        jclass type = env->GetObjectClass(activity);
        id = env->GetMethodID(type, name, signature);
        env->DeleteLocalRef(type);
        if (engine::JniHelper::clearException(env, false)) id = nullptr; // a host without the method: nothing to do
    }
    explicit operator bool() const { return id != nullptr; }
};

template <typename... Args>
inline void callActivityVoid(const char* name, const char* signature, const Args&... args) {
    ActivityMethod method(name, signature);
    if (!method) return;
    JavaArgs java(method.env);
    method.env->CallVoidMethod(method.activity, method.id, java(args)...);
    engine::JniHelper::clearException(method.env);
}

template <typename... Args>
inline bool callActivityBool(const char* name, const char* signature, const Args&... args) {
    ActivityMethod method(name, signature);
    if (!method) return false;
    JavaArgs java(method.env);
    const jboolean result = method.env->CallBooleanMethod(method.activity, method.id, java(args)...);
    if (engine::JniHelper::clearException(method.env)) return false;
    return result == JNI_TRUE;
}

} // namespace android_calls
