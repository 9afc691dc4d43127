/*
 * Builds a loopback version of the online game for tests: a desktop host whose cloud address is
 * the test server's own URL, installed as the global interface manager and as the sign-in plug-in
 * behind FacebookManager. Requests are answered when settle() drains the HTTP client, so a test
 * triggers an action, settles, then checks. The destructor undoes the global wiring before the
 * members it points at are destroyed.
 */
#include "OnlineTestEnv.h"

#include "app/GameController.h"
#include "online/FacebookManager.h"
#include "online/SignInForm.h"
#include "platform/InterfaceManagerInstance.h"

#include "engine/net/HttpClient.h"
#include "engine/storage/Preferences.h"

#include <chrono>

OnlineTestEnv::OnlineTestEnv() {
    DesktopSettings settings;
    // The server is a member, so it is already constructed here and its URL can be read.
    settings.set("cloud_url", server.url());
    settings.set("network", "online");
    host = std::make_unique<DesktopInterfaceManager>(settings);
    host->getCloudClient().setRetryDelayMs(1);
    host->setToastPresenter([](const std::string&) {});
    InterfaceManagerInstance::getInstance()->setInterfaceManager(host.get());
    FacebookManager::getInstance()->setPlugin(&host->getSignIn());
    host->getSignIn().setFormPresenter(&SignInForm::present);
    GameController::getInstance()->m_vLangDataUserIds.clear();
}

OnlineTestEnv::~OnlineTestEnv() {
    // Members are destroyed after this body, so the client goes while the server and host still
    // exist, and the globals let go of the host before it is freed.
    engine::HttpClient::destroyInstance();
    FacebookManager::getInstance()->setPlugin(nullptr);
    InterfaceManagerInstance::getInstance()->setInterfaceManager(&app.host);
}

void OnlineTestEnv::settle() {
    if (auto* client = engine::HttpClient::peekInstance()) client->drain(std::chrono::seconds(20));
}

bool OnlineTestEnv::signIn() {
    server.on("POST /v1/sessions", [](const CloudTestServer::Request& request) {
        // The quotes are part of the match, so a longer password that merely contains secret-pw
        // gets 401.
        if (request.body.find("\"secret-pw\"") == std::string::npos) return CloudTestServer::Answer{401, "{}", {}};
        return CloudTestServer::Answer{
            200, std::string(R"({"userId":")") + kUserId + R"(","token":")" + kToken + R"(","expiresAt":1})", {}};
    });
    server.answer("GET /v1/me", 200,
                  std::string(R"({"userId":")") + kUserId +
                      R"(","name":"ann","displayName":"Ann Example","profileUrl":"","firstRewardPaid":false})");
    bool done = false;
    // The callback writes to a local by reference; settle() has to deliver the answer before this
    // function returns.
    FacebookManager::getInstance()->getPlugin()->submitCredentials("ann", "secret-pw", false,
                                                                   [&done](SignInPlugin::Outcome) { done = true; });
    settle();
    return done && FacebookManager::getInstance()->isLoggedIn() &&
           engine::Preferences::getInstance()->getStringForKey("facebookID", "") == kUserId;
}
