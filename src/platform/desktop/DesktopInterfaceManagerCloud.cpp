// The desktop host's cloud operations: the server of "cloud_url", answers handed on through the host callbacks.
#include "platform/desktop/DesktopInterfaceManager.h"

#include "app/Globals.h"
#include "app/JsonText.h"
#include "platform/HostCallbacks.h"
#include "world/StatsManager.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

namespace {
using Method = CloudClient::Method;
using Reply = CloudClient::Reply;

bool isLanguage(const std::string& language) {
    const auto& names = StatsManager::kLanguages;
    return std::find(names.begin(), names.end(), language) != names.end();
}

// An answer that is not one JSON object is dropped: the game then keeps what it had, as with no answer.
bool parseObject(const Reply& reply, rapidjson::Document& document) {
    return reply.ok() && parseJsonText(reply.body, document) && document.IsObject();
}
} // namespace

bool DesktopInterfaceManager::isOwnUser(const std::string& userId) const {
    const CloudSession& session = m_cloud->getSession();
    return session.isSignedIn() && userId == session.getUserId();
}

void DesktopInterfaceManager::initialize() { m_cloud->getSession().load(); }

void DesktopInterfaceManager::pushDataToUserdata(const std::string& userId, const std::string& name,
                                                 const std::string& photoUrl, const std::string& language,
                                                 int levelCount, int coins) {
    if (!isOwnUser(userId) || !isLanguage(language)) return;
    const std::string body = CloudClient::toJson({{"name", name},
                                                  {"profileUrl", photoUrl},
                                                  {"language", language},
                                                  {"currentLevel", levelCount},
                                                  {"coinCount", coins}});
    m_cloud->send(Method::PUT, "/v1/users/" + userId, body, nullptr);
}

void DesktopInterfaceManager::pushFirebaseUserLanguageData(const std::string& userId, const std::string& language,
                                                           int levelCount, int coins) {
    if (!isOwnUser(userId) || !isLanguage(language)) return;
    const std::string body = CloudClient::toJson({{"currentLevel", levelCount}, {"coinCount", coins}});
    m_cloud->send(Method::PUT, "/v1/users/" + userId + "/languages/" + language, body, nullptr);
}

void DesktopInterfaceManager::getLeaderBoardJson(const std::string& language) {
    if (!isLanguage(language)) return;
    const std::string path =
        "/v1/languages/" + language + "/leaderboard?limit=" + std::to_string(kLeaderboardLimit);
    m_cloud->send(Method::GET, path, "", [](const Reply& reply) {
        rapidjson::Document document;
        if (!parseObject(reply, document)) return;
        const auto board = document.FindMember("leaderboard");
        if (board == document.MemberEnd() || !board->value.IsObject()) return;
        const auto index = document.FindMember("userIndex");
        const int userIndex = index != document.MemberEnd() && index->value.IsInt() ? index->value.GetInt() : -1;
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        board->value.Accept(writer);
        HostCallbacks::onleaderBoardJsonSuccess(buffer.GetString(), userIndex < -1 ? -1 : userIndex);
    });
}

void DesktopInterfaceManager::getUserLanguageDataJson(const std::string& userId) {
    if (!isOwnUser(userId)) return;
    m_cloud->send(Method::GET, "/v1/users/" + userId + "/languages", "", [](const Reply& reply) {
        rapidjson::Document document;
        if (parseObject(reply, document)) HostCallbacks::onUserLanguageDataSuccess(reply.body);
    });
}

void DesktopInterfaceManager::getLanguageDataUserIds() {
    if (!m_cloud->getSession().isSignedIn() || !isLanguage(me_Language)) return;
    // Only whether the own id is listed matters, so the page of one id from it on is all that is asked for.
    const std::string path = "/v1/languages/" + me_Language + "/user-ids?limit=1&from=" +
                             m_cloud->getSession().getUserId();
    m_cloud->send(Method::GET, path, "", [](const Reply& reply) {
        rapidjson::Document document;
        if (parseObject(reply, document)) HostCallbacks::onlanguageDataUserIdsSuccess(reply.body);
    });
}

void DesktopInterfaceManager::sendWordReport(const std::string& letters, const std::string& words) {
    if (words.empty() || !isLanguage(me_Language)) return;
    const int level = StatsManager::getInstance()->getLevelSequencePosition() + 1;
    // The key goes with every retry of this report, so the server keeps it once however often it is sent.
    const std::string body = CloudClient::toJson({{"word", words},
                                                  {"letters", letters},
                                                  {"level", level},
                                                  {"language", me_Language},
                                                  {"idempotencyKey", CloudClient::newRequestKey()}});
    m_cloud->send(Method::POST, "/v1/reports", body, nullptr);
}

void DesktopInterfaceManager::postDailyResult(const std::string& date, const std::string& language, int seconds,
                                              int bonusWords, std::function<void(int)> onPlace) {
    if (!m_cloud->getSession().isSignedIn() || !isLanguage(language) || date.size() != 10) return;
    const std::string path = "/v1/daily/" + date + "/" + language;
    const std::string body = CloudClient::toJson({{"seconds", seconds}, {"bonusWords", bonusWords}});
    CloudClient* cloud = m_cloud.get();
    // A result the server already holds (409) still has its place on the board.
    m_cloud->send(Method::POST, path, body, [cloud, path, onPlace](const Reply& sent) {
        if (!sent.ok() && sent.status != 409) return;
        cloud->send(Method::GET, path + "/leaderboard?limit=1", "", [onPlace](const Reply& reply) {
            rapidjson::Document document;
            if (!parseObject(reply, document)) return;
            const auto index = document.FindMember("userIndex");
            if (index == document.MemberEnd() || !index->value.IsInt() || index->value.GetInt() < 0) return;
            if (onPlace) onPlace(index->value.GetInt() + 1);
        });
    });
}
