/*
 * Translates the game's host requests into Java calls through JNI. Most go to instance methods of
 * the activity through the `android_calls` helpers, while three cloud writes go to static methods
 * of the database service through `callServiceVoid`. Nothing is cached between calls: the method
 * is looked up anew, the arguments are converted, and a Java exception is cleared afterwards.
 * Answers to cloud reads are not returned here but arrive later through the native callbacks.
 */
#include "platform/android/AndroidInterfaceManager.h"

#include "JniHelper.h"
#include "engine/base/Log.h"
#include "platform/android/JavaCalls.h"

using engine::JniHelper;
using android_calls::callActivityBool;
using android_calls::callActivityVoid;
using android_calls::JavaArgs;

namespace {
// Class names take slashes instead of dots in JNI lookups.
constexpr const char* SERVICE_CLASS = "org/gamehost/cpp/Firebase/FirebaseDatabaseService";

// Static counterpart of `callActivityVoid`: it needs no activity object, just the class. The
// argument types must agree with `signature`, since JNI does not check them at compile time.
template <typename... Args>
void callServiceVoid(const char* name, const char* signature, const Args&... args) {
    engine::JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, SERVICE_CLASS, name, signature)) return;
    {
        // The inner block ends the life of `java` right after the call, so the strings made for it
        // are released before the class reference is.
        JavaArgs java(info.env);
        // Each argument passes through `java`: a std::string becomes a `jstring` and an int a
        // `jint`. Two strings followed by 12 and 300 thus fit
        // "(Ljava/lang/String;Ljava/lang/String;II)V".
        info.env->CallStaticVoidMethod(info.classID, info.methodID, java(args)...);
        // A Java exception left pending would make most later JNI calls on this thread invalid.
        JniHelper::clearException(info.env);
    }
    // Frees the class reference by hand, because on a native thread that stays attached local
    // references are not released until it detaches.
    info.env->DeleteLocalRef(info.classID);
}
} // namespace

// "()V" means no arguments and no result, so this suits just Java methods of that shape.
void AndroidInterfaceManager::CallVoidMethod(const char* name) { callActivityVoid(name, "()V"); }

void AndroidInterfaceManager::OpenUrl(std::string url) { callActivityVoid("openUrl", "(Ljava/lang/String;)V", url); }

void AndroidInterfaceManager::OpenInStore() { CallVoidMethod("OpenInStore"); }

void AndroidInterfaceManager::ShareGame() { CallVoidMethod("shareGame"); }

void AndroidInterfaceManager::gameFeedBack() { CallVoidMethod("gameFeedBack"); }

void AndroidInterfaceManager::ShowToastMessage(const std::string& text) {
    callActivityVoid("showToastMessage", "(Ljava/lang/String;)V", text);
}

// False can also mean that the method is missing or threw, not just that the app is absent.
bool AndroidInterfaceManager::appInstalledOrNot(const std::string& packageId) {
    return callActivityBool("appInstalledOrNot", "(Ljava/lang/String;)Z", packageId);
}

// The Java method takes five strings in every case, so empty keys are passed on as they are and
// not left out.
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

// Without an activity, or when the Java call fails, this answers false, where the base class would
// answer true.
bool AndroidInterfaceManager::isNetworkAvailable() { return callActivityBool("isNetworkAvailable", "()Z"); }

void AndroidInterfaceManager::openFbInviteDialog() { CallVoidMethod("openFBInviteDialog"); }

bool AndroidInterfaceManager::isFacebookLoggedIn() { return callActivityBool("isFacebookLoggedIn", "()Z"); }

// The Java method has a different name from this one. The order of the arguments must stay as in
// the signature: four strings and then two ints, since swapped strings would go unnoticed.
void AndroidInterfaceManager::pushDataToUserdata(const std::string& userId, const std::string& name,
                                                 const std::string& photoUrl, const std::string& language,
                                                 int levelCount, int coins) {
    engine::log("android_interface");
    callServiceVoid("pushFirebaseLeaderBoardData",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V", userId, name,
                    photoUrl, language, levelCount, coins);
}

// JNI matches names by exact case, so "getLeaderBoardjson" must be spelled as the host declares
// it.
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

// Goes to the database service and not to the activity, under the name "saveUserFbId".
void AndroidInterfaceManager::setUserFbId(const std::string& userId) {
    callServiceVoid("saveUserFbId", "(Ljava/lang/String;)V", userId);
}

void AndroidInterfaceManager::getUserRank(const std::string& userId) {
    callActivityVoid("getCurrentUserRank", "(Ljava/lang/String;)V", userId);
}

void AndroidInterfaceManager::loginWithFaceBook() { CallVoidMethod("loginWithFaceBook"); }
