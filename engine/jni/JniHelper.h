#pragma once

#include <jni.h>

#include <string>

namespace engine {

/// A Java method found for one call: the environment of the calling thread, its class and its id.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

/// The few JNI services the host bridge needs: the current thread's environment, the host's activity object,
/// class and static method lookup, and text conversion that keeps every Unicode character intact.
class JniHelper {
public:
    /// Remembers the virtual machine the library was loaded into.
    static void setJavaVM(JavaVM* vm);
    /// Returns the virtual machine, or null before the library was loaded by one.
    static JavaVM* getJavaVM();
    /// Returns the calling thread's environment, attaching the thread to the machine when needed; null without one.
    static JNIEnv* getEnv();

    /// Keeps a global reference to the host's running activity (null forgets it).
    static void setActivity(JNIEnv* env, jobject activity);
    /// Returns the host's running activity, or null when none was set.
    static jobject getActivity();

    /// Returns a local reference to the class at `classPath` ("a/b/C"), or null (no exception left pending).
    static jclass findClass(JNIEnv* env, const char* classPath);
    /// Looks up a static method; on success `info` holds a local class reference the caller deletes.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method,
                                    const char* signature);

    /// Returns a new Java string holding the UTF-8 text; malformed bytes become U+FFFD.
    static jstring newString(JNIEnv* env, const std::string& utf8);
    /// Returns the UTF-8 form of a Java string (empty for null).
    static std::string toUtf8(JNIEnv* env, jstring text);
    /// Clears a pending Java exception, logging it when `report`; returns true when there was one.
    static bool clearException(JNIEnv* env, bool report = true);
};

} // namespace engine
