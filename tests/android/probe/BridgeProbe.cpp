// Test-only natives of org.gamehost.test.Probe: drive the bridge and look at what it left behind.
#include "JniHelper.h"
#include "app/GameController.h"
#include "app/Globals.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "platform/InterfaceManagerInstance.h"
#include "platform/android/AndroidInterfaceManager.h"
#include "support/PreferenceTypeName.h"

#include <functional>
#include <map>
#include <vector>

using engine::JniHelper;

namespace {
// Names of the engine events heard, in the order they fired. The listeners added in setUp fill it
// and takeEvents empties it. There is no lock, so events must be fired and taken on the same
// thread.
std::vector<std::string> g_events;

// Strings and ints arrive in two separate arrays, so a position counts within its own kind:
// pushDataToUserdata reads strings 0 to 3 and ints 0 and 1.
struct Args {
    std::vector<std::string> s;
    std::vector<int> i;
};

using Operation = std::function<bool(AndroidInterfaceManager&, const Args&)>;

// Maps the operation name sent from Java to a call, built once on first use. Operations without an
// answer return false, so false tells a test something only for appInstalledOrNot,
// isNetworkAvailable, isFacebookLoggedIn and isVideoAdsAvailable. A new operation needs just an
// entry here, as call() finds it by name.
const std::map<std::string, Operation>& operations() {
    static const std::map<std::string, Operation> table = {
        {"OpenUrl", [](auto& m, const Args& a) { m.OpenUrl(a.s.at(0)); return false; }},
        {"OpenInStore", [](auto& m, const Args&) { m.OpenInStore(); return false; }},
        {"ShareGame", [](auto& m, const Args&) { m.ShareGame(); return false; }},
        {"gameFeedBack", [](auto& m, const Args&) { m.gameFeedBack(); return false; }},
        {"ShowToastMessage", [](auto& m, const Args& a) { m.ShowToastMessage(a.s.at(0)); return false; }},
        {"appInstalledOrNot", [](auto& m, const Args& a) { return m.appInstalledOrNot(a.s.at(0)); }},
        {"PostFirebaseAnalyticsEvent",
         [](auto& m, const Args& a) {
             m.PostFirebaseAnalyticsEvent(a.s.at(0), a.s.at(1), a.s.at(2), a.s.at(3), a.s.at(4));
             return false;
         }},
        {"PostFirebaseAnalyticsScreen",
         [](auto& m, const Args& a) { m.PostFirebaseAnalyticsScreen(a.s.at(0)); return false; }},
        {"isNetworkAvailable", [](auto& m, const Args&) { return m.isNetworkAvailable(); }},
        {"openFbInviteDialog", [](auto& m, const Args&) { m.openFbInviteDialog(); return false; }},
        {"signInWithApple", [](auto& m, const Args&) { m.signInWithApple(); return false; }},
        {"isFacebookLoggedIn", [](auto& m, const Args&) { return m.isFacebookLoggedIn(); }},
        {"pushDataToUserdata",
         [](auto& m, const Args& a) {
             m.pushDataToUserdata(a.s.at(0), a.s.at(1), a.s.at(2), a.s.at(3), a.i.at(0), a.i.at(1));
             return false;
         }},
        {"getLeaderBoardJson", [](auto& m, const Args& a) { m.getLeaderBoardJson(a.s.at(0)); return false; }},
        {"pushFirebaseUserLanguageData",
         [](auto& m, const Args& a) {
             m.pushFirebaseUserLanguageData(a.s.at(0), a.s.at(1), a.i.at(0), a.i.at(1));
             return false;
         }},
        {"getUserLanguageDataJson",
         [](auto& m, const Args& a) { m.getUserLanguageDataJson(a.s.at(0)); return false; }},
        {"getLanguageDataUserIds", [](auto& m, const Args&) { m.getLanguageDataUserIds(); return false; }},
        {"checkForGameUpdate", [](auto& m, const Args&) { m.checkForGameUpdate(); return false; }},
        {"initialize", [](auto& m, const Args&) { m.initialize(); return false; }},
        {"setUserFbId", [](auto& m, const Args& a) { m.setUserFbId(a.s.at(0)); return false; }},
        {"getUserRank", [](auto& m, const Args& a) { m.getUserRank(a.s.at(0)); return false; }},
        {"loginWithFaceBook", [](auto& m, const Args&) { m.loginWithFaceBook(); return false; }},
        // The ad operations are the controller's; they reach the host through the ad plug-in.
        {"cacheAds", [](auto&, const Args&) { GameController::getInstance()->cacheAds(); return false; }},
        {"showBanner", [](auto&, const Args&) { GameController::getInstance()->showBanner(); return false; }},
        {"hideBanner", [](auto&, const Args&) { GameController::getInstance()->hideBanner(); return false; }},
        {"showVideoAd", [](auto&, const Args&) { GameController::getInstance()->showVideoAd(); return false; }},
        {"isVideoAdsAvailable", [](auto&, const Args&) { return GameController::getInstance()->isVideoAdsAvailable(); }},
    };
    return table;
}

} // namespace

extern "C" {

// Points file writing and the preferences at the test's own directory, then starts recording
// events. Run it before the other natives, which read those preferences and events. The directory
// comes without a trailing slash, because one is added here.
JNIEXPORT void JNICALL Java_org_gamehost_test_Probe_setUp(JNIEnv* env, jclass, jstring dataDir) {
    const std::string dir = JniHelper::toUtf8(env, dataDir);
    engine::FileUtils::getInstance()->setWritablePath(dir);
    engine::Preferences::getInstance()->openAt(dir + "/" + engine::Preferences::FILE_NAME);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : {"FbLoginSuccess", "FbLoginFailure", "videoAdAvailable", "videoAdSuccess", "videoAdFailure"}) {
        // The lambda copies the pointer, not the text. That holds because the names are string
        // literals, which last as long as the program. Nothing here removes the listeners, so
        // setUp is meant to be called once per process.
        dispatcher->addCustomEventListener(name, [name](engine::EventCustom*) { g_events.emplace_back(name); });
    }
}

// Turns the Java arrays into Args, looks the operation up by name and runs it on the Android
// bridge. Either array may be null, which leaves that part of Args empty.
JNIEXPORT jboolean JNICALL Java_org_gamehost_test_Probe_call(JNIEnv* env, jclass, jstring operation,
                                                             jobjectArray strings, jintArray ints) {
    Args args;
    for (jsize k = 0; strings && k < env->GetArrayLength(strings); ++k) {
        auto item = static_cast<jstring>(env->GetObjectArrayElement(strings, k));
        args.s.push_back(JniHelper::toUtf8(env, item));
        // Each element fetched creates a local reference that would otherwise last until the
        // native returns, so it is released within the loop to keep a long array from filling the
        // table.
        env->DeleteLocalRef(item);
    }
    if (ints) {
        std::vector<jint> values(static_cast<size_t>(env->GetArrayLength(ints)));
        // Copies the ints into our own buffer, so there is no array to release afterwards.
        env->GetIntArrayRegion(ints, 0, static_cast<jsize>(values.size()), values.data());
        args.i.assign(values.begin(), values.end());
    }
    // Gives null when the installed interface manager is not the Android one. That case is
    // reported below with the same exception as an unknown operation name.
    auto* bridge = dynamic_cast<AndroidInterfaceManager*>(InterfaceManagerInstance::getInstance()->getInterfaceManager());
    const auto found = operations().find(JniHelper::toUtf8(env, operation));
    if (!bridge || found == operations().end()) {
        // ThrowNew only marks the exception as pending and C++ carries on, so the return must
        // follow at once. Java sees the exception, not the returned value.
        env->ThrowNew(env->FindClass("java/lang/IllegalArgumentException"), "no such bridge operation");
        return JNI_FALSE;
    }
    return found->second(*bridge, args) ? JNI_TRUE : JNI_FALSE;
}

// Advances the engine by one frame of a sixtieth of a second, so the test decides when engine time
// passes. Sixty calls make one second.
JNIEXPORT void JNICALL Java_org_gamehost_test_Probe_step(JNIEnv*, jclass) {
    engine::Director::getInstance()->step(1.0f / 60.0f);
}

// Returns the names joined by commas, for example "FbLoginSuccess,videoAdAvailable", and clears
// the list, so the next call reports only what fired since. With no events the result is an empty
// string.
JNIEXPORT jstring JNICALL Java_org_gamehost_test_Probe_takeEvents(JNIEnv* env, jclass) {
    std::string joined;
    for (const std::string& name : g_events) joined += (joined.empty() ? "" : ",") + name;
    g_events.clear();
    return JniHelper::newString(env, joined);
}

// Writes one line per stored entry as key|type|text, each ended by a newline, the last one
// included. The text comes last, so a reader that splits at the first two bars keeps any bars
// inside it.
JNIEXPORT jstring JNICALL Java_org_gamehost_test_Probe_entries(JNIEnv* env, jclass) {
    std::string lines;
    for (const auto& entry : engine::Preferences::getInstance()->entries()) {
        lines += entry.key + "|" + lexavo_test::typeName(entry.type) + "|" + entry.text + "\n";
    }
    return JniHelper::newString(env, lines);
}

// Returns the stored string's bytes as two lowercase hex digits each, so a test can compare exact
// bytes whatever characters they form. A missing key gives an empty result.
JNIEXPORT jstring JNICALL Java_org_gamehost_test_Probe_storedHex(JNIEnv* env, jclass, jstring key) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // The byte must be unsigned: as a signed char, 0xC3 would be negative and the shift would
    // index before the digits. Here it gives 12 and 3, so "c3".
    for (unsigned char byte : engine::Preferences::getInstance()->getStringForKey(JniHelper::toUtf8(env, key), "")) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return JniHelper::newString(env, hex);
}

JNIEXPORT jstring JNICALL Java_org_gamehost_test_Probe_global(JNIEnv* env, jclass, jstring name) {
    // The map is built once but holds pointers, so each call reads the global's present value. An
    // unknown name returns an empty string, just as an empty global does.
    static const std::map<std::string, const std::string*> globals = {
        {"me_strLeaderBoardJson", &me_strLeaderBoardJson},
        {"me_strUserIdsJson", &me_strUserIdsJson},
        {"me_strUserDataJson", &me_strUserDataJson},
    };
    const auto found = globals.find(JniHelper::toUtf8(env, name));
    return JniHelper::newString(env, found == globals.end() ? std::string() : *found->second);
}

// Joins the controller's list of user ids with commas in list order, and leaves the list as it is.
JNIEXPORT jstring JNICALL Java_org_gamehost_test_Probe_knownUserIds(JNIEnv* env, jclass) {
    std::string joined;
    for (const std::string& id : GameController::getInstance()->m_vLangDataUserIds) {
        joined += (joined.empty() ? "" : ",") + id;
    }
    return JniHelper::newString(env, joined);
}

} // extern "C"
