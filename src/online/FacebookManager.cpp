#include "online/FacebookManager.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "app/JsonText.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/storage/Preferences.h"

#include <rapidjson/document.h>

FacebookManager* FacebookManager::fbManager = nullptr;

namespace {
engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

void dispatch(const char* event) { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event); }

const rapidjson::Value* findString(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsString() ? &member->value : nullptr;
}

std::string text(const rapidjson::Value& value) { return std::string(value.GetString(), value.GetStringLength()); }
} // namespace

FacebookManager* FacebookManager::getInstance() {
    if (!fbManager) fbManager = new FacebookManager();
    return fbManager;
}

FacebookManager::FacebookManager() { m_noService.setListener(this); }

void FacebookManager::setPlugin(SignInPlugin* plugin) {
    SignInPlugin* next = plugin ? plugin : &m_noService;
    if (next == m_pPlugin) return;
    m_pPlugin->setListener(nullptr);
    m_pPlugin = next;
    m_pPlugin->setListener(this);
}

void FacebookManager::login() {
    if (m_pPlugin->isLoggedIn()) {
        m_pPlugin->requestInvitableFriends();
        return;
    }
    m_pPlugin->login({"public_profile", "user_friends"});
}

bool FacebookManager::isLoggedIn() const { return m_pPlugin->isLoggedIn(); }

void FacebookManager::callFacebookApi() {
    prefs()->setStringForKey("connectAs", "facebook");
    m_bSignInHandled = false;
    constexpr int kPictureSize = 100;
    const std::string path = "/me/?fields=name,id,picture.width(" + std::to_string(kPictureSize) + ").height(" +
                             std::to_string(kPictureSize) + ")";
    m_pPlugin->api(path, "GET", "UserInfo");
}

void FacebookManager::onLogin(bool ok, const std::string&) {
    if (ok) callFacebookApi();
    else dispatch("FbLoginFailure");
}

std::string FacebookManager::shortenName(const std::string& name) {
    if (name.size() <= kMaxNameBytes) return name;
    // The cut goes back to the start of a character that the byte limit would split: half a character is no
    // text, and the cloud refuses it.
    size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut) + "..";
}

void FacebookManager::onAPI(const std::string& tag, const std::string& json) {
    if (tag != "UserInfo") return;
    rapidjson::Document document;
    if (parseJsonText(json, document) && document.IsObject()) {
        if (const auto* id = findString(document, "id")) {
            m_strUserId = text(*id);
            prefs()->setStringForKey("facebookID", m_strUserId);
        }
        if (const auto* name = findString(document, "name")) {
            m_strUserName = shortenName(text(*name));
            prefs()->setStringForKey("facebookName", m_strUserName);
        }
        const auto picture = document.FindMember("picture");
        if (picture != document.MemberEnd() && picture->value.IsObject()) {
            const auto data = picture->value.FindMember("data");
            if (data != picture->value.MemberEnd()) {
                if (const auto* url = findString(data->value, "url")) prefs()->setStringForKey("profileUrl", text(*url));
            }
        }
    }
    dispatch("FbLoginSuccess");
}

void FacebookManager::grantFirstConnectionReward(std::function<void()> paid) {
    const std::string id = prefs()->getStringForKey("facebookID", "");
    if (id.empty() || GameController::getInstance()->checkIsFbIDAlreadyClaimedReward(id)) return;
    // The service records the reward per account, so a second device or an offline sign-in is not paid again.
    m_pPlugin->claimFirstReward([paid = std::move(paid)](bool granted) {
        if (!granted) return;
        me_iCoinCount += kFirstConnectionCoins;
        prefs()->setIntegerForKey("Coins", me_iCoinCount);
        prefs()->flush();
        if (paid) paid();
    });
}

void FacebookManager::onSignedIn(std::function<void()> paid) {
    if (m_bSignInHandled) return;
    m_bSignInHandled = true;
    InterfaceManagerInstance::getInstance()->getInterfaceManager()->setUserFbId(
        prefs()->getStringForKey("facebookID", ""));
    grantFirstConnectionReward(std::move(paid));
    GameController::getInstance()->getUserLanguageData();
}

void FacebookManager::signOut() {
    m_pPlugin->logout();
    for (const char* key : {"connectAs", "facebookID", "facebookName", "profileUrl", "UserlangData"})
        prefs()->setStringForKey(key, "");
    prefs()->setIntegerForKey("UserIndex", -1);
    me_strUserDataJson.clear();
    m_strUserId.clear();
    m_strUserName.clear();
}
