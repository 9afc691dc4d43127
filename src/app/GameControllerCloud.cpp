// The cloud-sync operations: what is pushed, what is asked for, and the merge of the answers.
#include "app/GameController.h"

#include "app/Globals.h"
#include "app/JsonText.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/storage/Preferences.h"

#include <rapidjson/document.h>

#include <cstdio>

namespace {
InterfaceManager* host() { return InterfaceManagerInstance::getInstance()->getInterfaceManager(); }
engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

// A cloud count is an int member; anything else (missing, text, fraction, out of range) counts as 0.
int cloudInt(const rapidjson::Value& object, const char* name) {
    // FindMember gives MemberEnd for an absent name, where operator[] would assert. A count
    // written as 12.0 is a double to the parser and gives 0, as does 3000000000, which exceeds an
    // int.
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsInt() ? member->value.GetInt() : 0;
}
} // namespace

// Text that does not parse or has another shape leaves the list as it was. Entries that are not
// strings are skipped, and an id received twice is stored twice, which does not matter to the
// lookup.
void GameController::parseLanguageDataUserIds(std::string json) {
    engine::logDebug("userIds");
    rapidjson::Document document;
    if (!parseJsonText(json, document) || !document.IsObject()) return;
    const auto member = document.FindMember("languageData");
    if (member == document.MemberEnd() || !member->value.IsArray()) return;
    for (const auto& id : member->value.GetArray()) {
        if (id.IsString()) m_vLangDataUserIds.emplace_back(id.GetString(), id.GetStringLength());
    }
}

bool GameController::checkIsFbIDAlreadyClaimedReward(const std::string& id) const {
    for (const std::string& known : m_vLangDataUserIds) {
        if (known == id) return true;
    }
    return false;
}

// "connectAs" decides which id counts, so an id left over from the other sign-in is ignored. Any
// value but these two means signed out, and callers treat the empty result as a reason to do
// nothing.
std::string GameController::getCloudUserId() {
    const std::string via = getStringForKey("connectAs", "");
    if (via == "facebook") return getStringForKey("facebookID", "");
    if (via == "Apple") return getStringForKey("AppleId", "");
    return {};
}

void GameController::getLeaderboardData() { host()->getLeaderBoardJson(me_Language); }

void GameController::getUserLanguageData() {
    const std::string id = getCloudUserId();
    if (!id.empty()) host()->getUserLanguageDataJson(id);
}

void GameController::updateUserDataToFireBase() {
    const std::string id = getCloudUserId();
    if (id.empty()) return;
    // The name must come from the same sign-in as the id, so the same key selects it.
    const bool apple = getStringForKey("connectAs", "") == "Apple";
    const std::string name = getStringForKey(apple ? "AppleIdName" : "facebookName", "");
    const int count = StatsManager::getInstance()->getLangPlayedlevelCount();
    host()->pushDataToUserdata(id, name, getStringForKey("profileUrl", ""), me_Language, count, me_iCoinCount);
    // Both pushes carry the same level and coin counts, read once the sign-in is known, so the two
    // cloud records agree.
    host()->pushFirebaseUserLanguageData(id, me_Language, count, me_iCoinCount);
}

// Merges by taking the higher of local and cloud, separately for levels and coins. With 12 levels
// and 300 coins here and 15 and 200 in the cloud, the levels rise to 15, the coins stay 300, and
// the push then raises the cloud to 300. The expected shape is an object by user id, holding
// objects by language.
void GameController::updateUserDataInGame(std::string json) {
    const std::string id = getCloudUserId();
    if (id.empty()) return;
    if (json.empty()) {
        // Empty input means using the copy saved in the preferences; the global text is set to
        // match it.
        json = getStringForKey("UserlangData", "");
        me_strUserDataJson = json;
    }
    rapidjson::Document document;
    if (!parseJsonText(json, document) || !document.IsObject()) return;
    const auto user = document.FindMember(id.c_str());
    if (user == document.MemberEnd() || !user->value.IsObject()) return;
    engine::logDebug("crash_2");
    int levels = 0;
    int coins = 0;
    const auto language = user->value.FindMember(me_Language.c_str());
    // A user without an entry for this language keeps both counts at 0, so local progress is not
    // lowered.
    if (language != user->value.MemberEnd() && language->value.IsObject()) {
        engine::logDebug("crash_1");
        levels = cloudInt(language->value, "currentLevel");
        coins = cloudInt(language->value, "coinCount");
    }

    StatsManager* stats = StatsManager::getInstance();
    bool levelsChanged = false;
    if (stats->getLangPlayedlevelCount() < levels) {
        stats->updateLangPlayedlevelCount(levels, true);
        stats->updateInGameLevelDataFromUserData(levels);
        // Remembered so that a gain in levels alone still leads to the push below.
        levelsChanged = true;
    }
    if (me_iCoinCount < coins) {
        prefs()->setIntegerForKey("Coins", coins);
        // The global is updated before the event, so that listeners read the new count.
        me_iCoinCount = prefs()->getIntegerForKey("Coins");
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("UpdateCoins");
    } else if (!levelsChanged) {
        // With neither value raised, the merge ends without any cloud traffic, also when the local
        // values are the higher ones.
        return;
    }
    // Runs after both values are merged; an earlier push would send a count that is about to
    // change.
    updateUserDataToFireBase();
    getLeaderboardData();
}

void GameController::connectedToAppleId(const std::string& id, const std::string& name) {
    setStringForKey("connectAs", "Apple");
    std::string plain;
    for (const char c : id) {
        // "001.ab.9" is stored as "001ab9". getCloudUserId() returns this form, and
        // updateUserDataInGame() looks it up as a member name, so cloud data must use the dotless
        // id too.
        if (c != '.') plain += c;
    }
    setStringForKey("AppleId", plain);
    setStringForKey("AppleIdName", name);
    getStringForKey("profileUrl", "");
    // Sent last, so that a listener can start a cloud sync with the id and name already stored.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("AppleLoginSuccess");
}

// With "connectAs" empty, getCloudUserId() returns nothing and the cloud operations that depend on
// it stop until the next sign-in.
void GameController::FailedToConnectAppleId() {
    for (const char* key : {"connectAs", "AppleId", "AppleIdName"})
        setStringForKey(key, "");
    getStringForKey("profileUrl", "");
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("AppleLoginFailure");
}

// Written through the store's own integer call, not the text-coded wrapper of the same name.
void GameController::saveUserRank(int rank) { prefs()->setIntegerForKey("UserIndex", rank); }
