#include "JniHelper.h"

#include "engine/base/Log.h"
#include "engine/text/TextShaper.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
JavaVM* g_vm = nullptr;
jobject g_activity = nullptr;
// App classes are not visible to FindClass on threads the host did not start; the activity's loader sees them.
jobject g_classLoader = nullptr;
jmethodID g_loadClass = nullptr;
std::mutex g_mutex;

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD; // lone surrogates cannot be carried
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else if (cp <= 0x10FFFF) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(u'\uFFFD');
    }
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
} // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_vm = vm;
}

JavaVM* JniHelper::getJavaVM() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_vm;
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = getJavaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state == JNI_EDETACHED && vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        return env;
    }
    return nullptr;
}

void JniHelper::setActivity(JNIEnv* env, jobject activity) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_activity) env->DeleteGlobalRef(g_activity);
    if (g_classLoader) env->DeleteGlobalRef(g_classLoader);
    g_activity = activity ? env->NewGlobalRef(activity) : nullptr;
    g_classLoader = nullptr;
    g_loadClass = nullptr;
    if (!activity) return;
    jclass activityClass = env->GetObjectClass(activity);
    jclass classClass = env->FindClass("java/lang/Class");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader ? env->CallObjectMethod(activityClass, getLoader) : nullptr;
    if (loader && !clearException(env)) {
        g_classLoader = env->NewGlobalRef(loader);
        g_loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    }
    clearException(env);
    for (jobject ref : {static_cast<jobject>(activityClass), static_cast<jobject>(classClass),
                        static_cast<jobject>(loaderClass), loader}) {
        if (ref) env->DeleteLocalRef(ref);
    }
}

jobject JniHelper::getActivity() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_activity;
}

jclass JniHelper::findClass(JNIEnv* env, const char* classPath) {
    if (!env) return nullptr;
    jclass found = env->FindClass(classPath);
    if (found && !clearException(env, false)) return found;
    clearException(env, false);
    jobject classLoader = nullptr;
    jmethodID loadClass = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        classLoader = g_classLoader;
        loadClass = g_loadClass;
    }
    if (!classLoader || !loadClass) return nullptr;
    std::string dotted(classPath);
    for (char& c : dotted) {
        if (c == '/') c = '.';
    }
    jstring name = env->NewStringUTF(dotted.c_str());
    found = static_cast<jclass>(env->CallObjectMethod(classLoader, loadClass, name));
    env->DeleteLocalRef(name);
    if (clearException(env, false)) return nullptr;
    return found;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method,
                                    const char* signature) {
    JNIEnv* env = getEnv();
    jclass classID = findClass(env, classPath);
    if (!classID) return false;
    jmethodID methodID = env->GetStaticMethodID(classID, method, signature);
    if (!methodID || clearException(env, false)) {
        env->DeleteLocalRef(classID);
        return false;
    }
    info = {env, classID, methodID};
    return true;
}

jstring JniHelper::newString(JNIEnv* env, const std::string& utf8) {
    // NewStringUTF expects modified UTF-8 and rejects four-byte sequences, so the text goes over as UTF-16.
    std::u16string units;
    units.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) appendUtf16(units, TextShaper::decodeUtf8(utf8, pos));
    std::vector<jchar> chars(units.begin(), units.end());
    jstring result = env->NewString(chars.data(), static_cast<jsize>(chars.size()));
    clearException(env);
    return result;
}

std::string JniHelper::toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env);
        return {};
    }
    std::string out;
    out.reserve(static_cast<size_t>(length) * 3);
    for (jsize i = 0; i < length; ++i) {
        char32_t cp = chars[i];
        const bool high = cp >= 0xD800 && cp <= 0xDBFF;
        if (high && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (chars[++i] - 0xDC00);
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    env->ReleaseStringChars(text, chars);
    return out;
}

bool JniHelper::clearException(JNIEnv* env, bool report) {
    if (!env || !env->ExceptionCheck()) return false;
    if (report) env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

} // namespace engine
