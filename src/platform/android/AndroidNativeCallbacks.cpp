// What the host's Java classes call back into the game, and the library's load hook.
#include "JniHelper.h"
#include "app/GameController.h"
#include "app/Globals.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/storage/Preferences.h"
#include "platform/HostCallbacks.h"
#include "platform/InterfaceManagerInstance.h"
#include "platform/android/AndroidAdPlugin.h"
#include "platform/android/AndroidInterfaceManager.h"

using engine::JniHelper;

namespace {
engine::Preferences* store() { return engine::Preferences::getInstance(); }
} // namespace

extern "C" {

// The Java VM runs this once while it loads the library, before Java can call the natives below.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // Comes first, because JNI helpers need the VM to reach an environment.
    JniHelper::setJavaVM(vm);
    // Static because the instance holder keeps a bare pointer and does not own the bridge.
    static AndroidInterfaceManager bridge;
    InterfaceManagerInstance::getInstance()->setInterfaceManager(&bridge);
    GameController::getInstance()->setAdPlugin(AndroidAdPlugin::getInstance());
    // Tells the VM which JNI version the library needs; one it does not support makes the load
    // fail.
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_HostActivity_onFaceBookLoginSuccess(JNIEnv*, jobject, jint ok) {
    engine::log("Android login success");
    // May arrive on any host thread: the dispatch runs on the main loop's next pass.
    HostCallbacks::onFaceBookLoginSuccess(ok);
}

// Only records the action, so that it can be read from the preferences later; nothing is started
// here.
JNIEXPORT void JNICALL Java_org_gamehost_cpp_NativeCall_callUserAction(JNIEnv*, jclass, jint action) {
    // Its own key: "Notification" is the player's on/off setting.
    store()->setBoolForKey("NotificationOpened", true);
    store()->setIntegerForKey("openNotification", action);
}

// The value is ignored, but the symbol has to exist: a Java call to a native without one throws
// UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_org_gamehost_cpp_NativeCall_setNotificationGiftType(JNIEnv*, jclass, jint) {}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_NativeCall_setUserPredictionType(JNIEnv*, jclass, jint type,
                                                                               jint coins) {
    // The flag marks that a prediction was reported, which the type and coins alone could not show
    // if they were 0.
    store()->setBoolForKey("UserPredict", true);
    store()->setIntegerForKey("predictType", type);
    store()->setIntegerForKey("predict_Coins", coins);
}

// Runs on the caller's thread with no hand-over, so Java must call it on the engine's main thread.
// The same holds for the two natives below.
JNIEXPORT void JNICALL Java_org_gamehost_cpp_Firebase_FirebaseDatabaseService_onleaderBoardJsonSuccess(
    JNIEnv* env, jclass, jstring json, jint userIndex) {
    HostCallbacks::onleaderBoardJsonSuccess(JniHelper::toUtf8(env, json), userIndex);
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_Firebase_FirebaseDatabaseService_onlanguageDataUserIdsSuccess(
    JNIEnv* env, jclass, jstring json) {
    HostCallbacks::onlanguageDataUserIdsSuccess(JniHelper::toUtf8(env, json));
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_Firebase_FirebaseDatabaseService_onUserLanguageDataSuccess(
    JNIEnv* env, jclass, jstring json) {
    HostCallbacks::onUserLanguageDataSuccess(JniHelper::toUtf8(env, json));
}

} // extern "C"
