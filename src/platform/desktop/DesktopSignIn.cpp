#include "platform/desktop/DesktopSignIn.h"

#include "app/JsonText.h"
#include "platform/desktop/CloudClient.h"

#include "engine/base/Log.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {
using Method = CloudClient::Method;

std::string member(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return {};
    const auto found = object.FindMember(name);
    if (found == object.MemberEnd() || !found->value.IsString()) return {};
    return std::string(found->value.GetString(), found->value.GetStringLength());
}

// The profile in the shape the sign-in listener reads: {"id", "name", "picture": {"data": {"url"}}}.
std::string profileJson(const rapidjson::Value& me) {
    std::string name = member(me, "displayName");
    if (name.empty()) name = member(me, "name");
    rapidjson::Document out(rapidjson::kObjectType);
    auto& alloc = out.GetAllocator();
    const std::string id = member(me, "userId");
    out.AddMember("id", rapidjson::Value(id.c_str(), static_cast<rapidjson::SizeType>(id.size()), alloc), alloc);
    out.AddMember("name", rapidjson::Value(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), alloc), alloc);
    const std::string url = member(me, "profileUrl");
    rapidjson::Value data(rapidjson::kObjectType);
    data.AddMember("url", rapidjson::Value(url.c_str(), static_cast<rapidjson::SizeType>(url.size()), alloc), alloc);
    rapidjson::Value picture(rapidjson::kObjectType);
    picture.AddMember("data", data, alloc);
    out.AddMember("picture", picture, alloc);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    out.Accept(writer);
    return buffer.GetString();
}
} // namespace

void DesktopSignIn::login(const std::vector<std::string>&) {
    if (m_presentForm && m_presentForm()) return;
    if (getListener()) getListener()->onLogin(false, "no sign-in form");
}

bool DesktopSignIn::isLoggedIn() const { return m_client.getSession().isSignedIn(); }

bool DesktopSignIn::hasService() const { return m_client.isConfigured(); }

void DesktopSignIn::api(const std::string& path, const std::string&, const std::string& tag) {
    if (path.rfind("/me", 0) != 0 || !isLoggedIn()) return;
    m_client.send(Method::GET, "/v1/me", "", [this, tag](const CloudClient::Reply& reply) {
        rapidjson::Document me;
        if (!reply.ok() || !parseJsonText(reply.body, me) || !me.IsObject()) return;
        if (member(me, "userId") != m_client.getSession().getUserId()) return;
        if (getListener()) getListener()->onAPI(tag, profileJson(me));
    });
}

SignInPlugin::Outcome DesktopSignIn::outcomeOfStatus(long status) {
    if (status == 200 || status == 201) return Outcome::SIGNED_IN;
    if (status == 401) return Outcome::WRONG_CREDENTIALS;
    if (status == 409) return Outcome::NAME_TAKEN;
    if (status == 400 || status == 413) return Outcome::BAD_INPUT;
    if (status == 429) return Outcome::SLOWED;
    return Outcome::NO_ANSWER;
}

void DesktopSignIn::submitCredentials(const std::string& name, const std::string& password, bool create,
                                      OutcomeHandler done) {
    if (!m_client.isConfigured()) {
        if (done) done(Outcome::NO_SERVICE);
        return;
    }
    std::vector<CloudClient::Field> fields = {{"name", name}, {"password", password}};
    // The device token lets this device in while guesses from elsewhere slow the name down.
    const std::string& device = m_client.getSession().getDeviceToken();
    if (!create && !device.empty()) fields.emplace_back("deviceToken", device);
    const std::string body = CloudClient::toJson(fields);
    m_client.send(Method::POST, create ? "/v1/accounts" : "/v1/sessions", body,
                  [this, done = std::move(done)](const CloudClient::Reply& reply) {
                      Outcome outcome = outcomeOfStatus(reply.status);
                      rapidjson::Document answer;
                      if (outcome == Outcome::SIGNED_IN) {
                          const bool parsed = parseJsonText(reply.body, answer) && answer.IsObject();
                          const std::string device = parsed ? member(answer, "deviceToken") : std::string();
                          if (!device.empty() && device != m_client.getSession().getDeviceToken())
                              m_client.getSession().saveDeviceToken(device);
                          if (!parsed || !m_client.getSession().save(member(answer, "userId"), member(answer, "token"))) {
                              // A session that cannot be kept across runs still holds for this one; a malformed
                              // answer is no session at all.
                              if (!m_client.getSession().isSignedIn() ||
                                  m_client.getSession().getUserId() != member(answer, "userId"))
                                  outcome = Outcome::NO_ANSWER;
                              else engine::log("the sign-in is kept for this run only");
                          }
                      }
                      if (done) done(outcome);
                      if (outcome == Outcome::SIGNED_IN && getListener()) getListener()->onLogin(true, "");
                  },
                  false);
}

void DesktopSignIn::claimFirstReward(std::function<void(bool)> done) {
    if (!isLoggedIn()) {
        if (done) done(false);
        return;
    }
    m_client.send(Method::POST, "/v1/me/first-reward", "", [done = std::move(done)](const CloudClient::Reply& reply) {
        rapidjson::Document answer;
        bool granted = false;
        if (reply.ok() && parseJsonText(reply.body, answer) && answer.IsObject()) {
            const auto found = answer.FindMember("granted");
            granted = found != answer.MemberEnd() && found->value.IsBool() && found->value.GetBool();
        }
        if (done) done(granted);
    });
}

void DesktopSignIn::logout() {
    if (!isLoggedIn()) return;
    // The header is built now, so the token still goes with the request after the session is forgotten.
    m_client.send(Method::DELETE, "/v1/sessions/current", "", nullptr);
    m_client.getSession().clear();
}
