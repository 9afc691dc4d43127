// What the host's Java classes call back into the game, and the library's load hook.
#include "JniHelper.h"
#include "app/GameController.h"
#include "app/Globals.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/storage/Preferences.h"
#include "platform/InterfaceManagerInstance.h"
#include "platform/android/AndroidAdPlugin.h"
#include "platform/android/AndroidInterfaceManager.h"

using engine::JniHelper;

namespace {
engine::Preferences* store() { return engine::Preferences::getInstance(); }

// Copies the Java text into `global`, stores it under `key` and returns the stored text read back.
std::string keepCloudText(JNIEnv* env, jstring json, std::string& global, const char* key) {
    global = JniHelper::toUtf8(env, json);
    store()->setStringForKey(key, global);
    return store()->getStringForKey(key, "");
}
} // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JniHelper::setJavaVM(vm);
    static AndroidInterfaceManager bridge;
    InterfaceManagerInstance::getInstance()->setInterfaceManager(&bridge);
    GameController::getInstance()->setAdPlugin(AndroidAdPlugin::getInstance());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_HostActivity_onFaceBookLoginSuccess(JNIEnv*, jobject, jint ok) {
    engine::log("Android login success");
    // May arrive on any host thread: the dispatch runs on the main loop's next pass.
    const int result = ok;
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([result] {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(result == 1 ? "FbLoginSuccess"
                                                                                               : "FbLoginFailure");
    });
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_NativeCall_callUserAction(JNIEnv*, jclass, jint action) {
    store()->setBoolForKey("Notification", true);
    store()->setIntegerForKey("openNotification", action);
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_NativeCall_setNotificationGiftType(JNIEnv*, jclass, jint) {}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_NativeCall_setUserPredictionType(JNIEnv*, jclass, jint type,
                                                                               jint coins) {
    store()->setBoolForKey("UserPredict", true);
    store()->setIntegerForKey("predictType", type);
    store()->setIntegerForKey("predict_Coins", coins);
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_Firebase_FirebaseDatabaseService_onleaderBoardJsonSuccess(
    JNIEnv* env, jclass, jstring json, jint userIndex) {
    me_strLeaderBoardJson = keepCloudText(env, json, me_strLeaderBoardJson, "leaderboardJson");
    engine::log("android_interface_1->%s", me_strLeaderBoardJson.c_str());
    store()->setIntegerForKey("UserIndex", userIndex);
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_Firebase_FirebaseDatabaseService_onlanguageDataUserIdsSuccess(
    JNIEnv* env, jclass, jstring json) {
    me_strUserIdsJson = keepCloudText(env, json, me_strUserIdsJson, "langDataUserIds");
    GameController::getInstance()->parseLanguageDataUserIds(me_strUserIdsJson);
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_Firebase_FirebaseDatabaseService_onUserLanguageDataSuccess(
    JNIEnv* env, jclass, jstring json) {
    me_strUserDataJson = JniHelper::toUtf8(env, json);
    engine::log("android_interface_3->%s", me_strUserDataJson.c_str());
    store()->setStringForKey("UserlangData", me_strUserDataJson);
    GameController::getInstance()->updateUserDataInGame(me_strUserDataJson);
}

} // extern "C"
