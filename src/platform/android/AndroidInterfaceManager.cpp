#include "platform/android/AndroidInterfaceManager.h"

#include "JniHelper.h"
#include "engine/base/Log.h"

#include <deque>

using engine::JniHelper;

namespace {
constexpr const char* SERVICE_CLASS = "org/gamehost/cpp/Firebase/FirebaseDatabaseService";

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

    jstring operator()(const std::string& text) { return m_strings.emplace_back(JniHelper::newString(m_env, text)); }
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
        env = JniHelper::getEnv();
        activity = JniHelper::getActivity();
        if (!env || !activity) return;
        jclass type = env->GetObjectClass(activity);
        id = env->GetMethodID(type, name, signature);
        env->DeleteLocalRef(type);
        if (JniHelper::clearException(env, false)) id = nullptr; // a host without the method: nothing to do
    }
    explicit operator bool() const { return id != nullptr; }
};

template <typename... Args>
void callActivityVoid(const char* name, const char* signature, const Args&... args) {
    ActivityMethod method(name, signature);
    if (!method) return;
    JavaArgs java(method.env);
    method.env->CallVoidMethod(method.activity, method.id, java(args)...);
    JniHelper::clearException(method.env);
}

template <typename... Args>
bool callActivityBool(const char* name, const char* signature, const Args&... args) {
    ActivityMethod method(name, signature);
    if (!method) return false;
    JavaArgs java(method.env);
    const jboolean result = method.env->CallBooleanMethod(method.activity, method.id, java(args)...);
    if (JniHelper::clearException(method.env)) return false;
    return result == JNI_TRUE;
}

template <typename... Args>
void callServiceVoid(const char* name, const char* signature, const Args&... args) {
    engine::JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, SERVICE_CLASS, name, signature)) return;
    {
        JavaArgs java(info.env);
        info.env->CallStaticVoidMethod(info.classID, info.methodID, java(args)...);
        JniHelper::clearException(info.env);
    }
    info.env->DeleteLocalRef(info.classID);
}
} // namespace

void AndroidInterfaceManager::CallVoidMethod(const char* name) { callActivityVoid(name, "()V"); }

void AndroidInterfaceManager::OpenUrl(std::string url) { callActivityVoid("openUrl", "(Ljava/lang/String;)V", url); }

void AndroidInterfaceManager::OpenInStore() { CallVoidMethod("OpenInStore"); }

void AndroidInterfaceManager::ShareGame() { CallVoidMethod("shareGame"); }

void AndroidInterfaceManager::gameFeedBack() { CallVoidMethod("gameFeedBack"); }

void AndroidInterfaceManager::ShowToastMessage(const std::string& text) {
    callActivityVoid("showToastMessage", "(Ljava/lang/String;)V", text);
}

bool AndroidInterfaceManager::appInstalledOrNot(const std::string& packageId) {
    return callActivityBool("appInstalledOrNot", "(Ljava/lang/String;)Z", packageId);
}

void AndroidInterfaceManager::PostFirebaseAnalyticsEvent(const std::string& event, const std::string& key1,
                                                         const std::string& value1, const std::string& key2,
                                                         const std::string& value2) {
    callActivityVoid("postFirebaseAnalyticsEvent",
                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                     event, key1, value1, key2, value2);
}

void AndroidInterfaceManager::PostFirebaseAnalyticsScreen(const std::string& screenName) {
    callActivityVoid("postFirebaseAnalyticsScreen", "(Ljava/lang/String;)V", screenName);
}

bool AndroidInterfaceManager::isNetworkAvailable() { return callActivityBool("isNetworkAvailable", "()Z"); }

void AndroidInterfaceManager::openFbInviteDialog() { CallVoidMethod("openFBInviteDialog"); }

bool AndroidInterfaceManager::isFacebookLoggedIn() { return callActivityBool("isFacebookLoggedIn", "()Z"); }

void AndroidInterfaceManager::pushDataToUserdata(const std::string& userId, const std::string& name,
                                                 const std::string& photoUrl, const std::string& language,
                                                 int levelCount, int coins) {
    engine::log("android_interface");
    callServiceVoid("pushFirebaseLeaderBoardData",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V", userId, name,
                    photoUrl, language, levelCount, coins);
}

void AndroidInterfaceManager::getLeaderBoardJson(const std::string& language) {
    callActivityVoid("getLeaderBoardjson", "(Ljava/lang/String;)V", language);
}

void AndroidInterfaceManager::pushFirebaseUserLanguageData(const std::string& userId, const std::string& language,
                                                           int levelCount, int coins) {
    callServiceVoid("pushFirebaseUserLanguageData", "(Ljava/lang/String;Ljava/lang/String;II)V", userId, language,
                    levelCount, coins);
}

void AndroidInterfaceManager::getUserLanguageDataJson(const std::string& userId) {
    callActivityVoid("getUserLanguageDataJson", "(Ljava/lang/String;)V", userId);
}

void AndroidInterfaceManager::getLanguageDataUserIds() { CallVoidMethod("getLanguageDataUserIds"); }

void AndroidInterfaceManager::checkForGameUpdate() { CallVoidMethod("checkforAppUpdate"); }

void AndroidInterfaceManager::initialize() { CallVoidMethod("initialize"); }

void AndroidInterfaceManager::setUserFbId(const std::string& userId) {
    callServiceVoid("saveUserFbId", "(Ljava/lang/String;)V", userId);
}

void AndroidInterfaceManager::getUserRank(const std::string& userId) {
    callActivityVoid("getCurrentUserRank", "(Ljava/lang/String;)V", userId);
}

void AndroidInterfaceManager::loginWithFaceBook() { CallVoidMethod("loginWithFaceBook"); }
