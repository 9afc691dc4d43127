/*
 * Forwards placement names to the host activity and returns without a result; what becomes of the
 * ad is heard later through the listener.
 */
#include "platform/android/AndroidAdPlugin.h"

#include "platform/android/JavaCalls.h"

namespace {
// JNI notation for one String argument and a void return; it must match the Java methods exactly
// or the lookup fails and the call is skipped.
constexpr const char* kNameSignature = "(Ljava/lang/String;)V";
} // namespace

AndroidAdPlugin* AndroidAdPlugin::getInstance() {
    static AndroidAdPlugin plugin;
    return &plugin;
}

void AndroidAdPlugin::load(const std::string& name) { android_calls::callActivityVoid("loadAd", kNameSignature, name); }

void AndroidAdPlugin::show(const std::string& name) { android_calls::callActivityVoid("showAd", kNameSignature, name); }

void AndroidAdPlugin::hide(const std::string& name) { android_calls::callActivityVoid("hideAd", kNameSignature, name); }
