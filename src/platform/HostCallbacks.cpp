/*
 * Takes the host's reports and turns them into game state, preferences and events. The three cloud
 * answers follow one path: the text goes into a global and into the preferences, and two of the
 * three are then handed to GameController. The login report differs, as it stores nothing and
 * becomes an event on the main loop.
 */
#include "platform/HostCallbacks.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/storage/Preferences.h"

namespace {
engine::Preferences* store() { return engine::Preferences::getInstance(); }

// Keeps `json` in `global` and under `key`, and returns the stored text read back.
std::string keepCloudText(const std::string& json, std::string& global, const char* key) {
    // The global is set first and is also what gets written, so both hold the same text before the
    // read-back.
    global = json;
    store()->setStringForKey(key, global);
    return store()->getStringForKey(key, "");
}
} // namespace

void HostCallbacks::onFaceBookLoginSuccess(int ok) {
    // `ok` is captured by value because the lambda runs after this call has returned. Just 1
    // counts as success, so 0, 2 or -1 all dispatch the failure event.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([ok] {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ok == 1 ? "FbLoginSuccess"
                                                                                           : "FbLoginFailure");
    });
}

void HostCallbacks::onleaderBoardJsonSuccess(const std::string& json, int userIndex) {
    me_strLeaderBoardJson = keepCloudText(json, me_strLeaderBoardJson, "leaderboardJson");
    engine::log("android_interface_1->%s", me_strLeaderBoardJson.c_str());
    store()->setIntegerForKey("UserIndex", userIndex);
}

void HostCallbacks::onlanguageDataUserIdsSuccess(const std::string& json) {
    me_strUserIdsJson = keepCloudText(json, me_strUserIdsJson, "langDataUserIds");
    GameController::getInstance()->parseLanguageDataUserIds(me_strUserIdsJson);
}

void HostCallbacks::onUserLanguageDataSuccess(const std::string& json) {
    me_strUserDataJson = json;
    engine::log("android_interface_3->%s", me_strUserDataJson.c_str());
    store()->setStringForKey("UserlangData", me_strUserDataJson);
    // Comes last, so the global and the preferences already hold the new text when the merge runs.
    GameController::getInstance()->updateUserDataInGame(me_strUserDataJson);
}
