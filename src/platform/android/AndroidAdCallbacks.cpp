// What the host's ad network reports back. Ad SDKs call on threads of their own, so every report is copied and
// handed to the engine's main thread, where the listener hears it on the next pass of the loop.
#include "JniHelper.h"
#include "ads/AdListener.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "platform/android/AndroidAdPlugin.h"

#include <functional>
#include <string>

using engine::JniHelper;

namespace {
// Queues `report` for the main thread and returns at once, so the ad SDK's thread does not wait
// for the game. The reference handed to `report` is meant for that one call.
void onMainThread(std::function<void(AdListener&)> report) {
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([report = std::move(report)] {
        // The listener is looked up when the report runs, not when it was queued. One set in
        // between gets the report, and if it was cleared in between the report is dropped.
        if (AdListener* listener = AndroidAdPlugin::getInstance()->getListener()) report(*listener);
    });
}
} // namespace

extern "C" {

// The name is turned into a std::string before queuing, because a `jstring` argument is valid only
// until this native returns and `env` belongs to the calling thread. The natives below follow the
// same rule.
JNIEXPORT void JNICALL Java_org_gamehost_cpp_AdCallbacks_onAdLoaded(JNIEnv* env, jclass, jstring name) {
    onMainThread([n = JniHelper::toUtf8(env, name)](AdListener& l) { l.adViewDidReceiveAd(n); });
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_AdCallbacks_onAdFailedToLoad(JNIEnv* env, jclass, jstring name,
                                                                          jstring message) {
    // Both texts are copied in the capture list, which is evaluated here on the calling thread and
    // not in the queued lambda.
    onMainThread([n = JniHelper::toUtf8(env, name), m = JniHelper::toUtf8(env, message)](AdListener& l) {
        l.adViewDidFailToReceiveAdWithError(n, m);
    });
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_AdCallbacks_onAdWillPresent(JNIEnv* env, jclass, jstring name) {
    onMainThread([n = JniHelper::toUtf8(env, name)](AdListener& l) { l.adViewWillPresentScreen(n); });
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_AdCallbacks_onAdWillDismiss(JNIEnv* env, jclass, jstring name) {
    onMainThread([n = JniHelper::toUtf8(env, name)](AdListener& l) { l.adViewWillDismissScreen(n); });
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_AdCallbacks_onAdDismissed(JNIEnv* env, jclass, jstring name) {
    onMainThread([n = JniHelper::toUtf8(env, name)](AdListener& l) { l.adViewDidDismissScreen(n); });
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_AdCallbacks_onAdLeftApplication(JNIEnv* env, jclass, jstring name) {
    onMainThread([n = JniHelper::toUtf8(env, name)](AdListener& l) { l.adViewWillLeaveApplication(n); });
}

JNIEXPORT void JNICALL Java_org_gamehost_cpp_AdCallbacks_onAdReward(JNIEnv* env, jclass, jstring name,
                                                                    jstring currency, jdouble amount) {
    // A plain double copy of the Java value, captured by value with the two texts.
    const double value = amount;
    onMainThread([n = JniHelper::toUtf8(env, name), c = JniHelper::toUtf8(env, currency), value](AdListener& l) {
        l.reward(n, c, value);
    });
}

} // extern "C"
