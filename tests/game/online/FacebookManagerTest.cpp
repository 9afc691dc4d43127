// Sign-in through FacebookManager: the profile it stores, the events it raises, and the first-connection reward.
#include "OnlineTestEnv.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "online/FacebookManager.h"
#include "popups/SettingPopUp.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

namespace {

engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

class FacebookManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const char* name : {"FbLoginSuccess", "FbLoginFailure"})
            dispatcher->addCustomEventListener(name, [this, name](engine::EventCustom*) { events.push_back(name); });
        me_iCoinCount = 150;
        prefs()->setIntegerForKey("Coins", 150);
    }

    OnlineTestEnv env;
    std::vector<std::string> events;
};

TEST_F(FacebookManagerTest, LongNamesAreCutAtElevenBytes) {
    EXPECT_EQ(FacebookManager::shortenName("Elevenchars"), "Elevenchars");
    EXPECT_EQ(FacebookManager::shortenName("Twelve chars"), "Twelve char..");
    EXPECT_EQ(FacebookManager::shortenName(""), "");
    // Never half a character: "अनुराधा" is 21 bytes of three-byte letters; 11 bytes would end inside the fourth.
    EXPECT_EQ(FacebookManager::shortenName("अनुराधा"), "अनु..");
    EXPECT_EQ(FacebookManager::shortenName("Zoë Müller-W"), "Zoë Mülle..");
}

TEST_F(FacebookManagerTest, TheProfileIsStoredAndAnnouncedAndMissingPartsKeepTheOldValues) {
    FacebookManager* manager = FacebookManager::getInstance();
    manager->onAPI("UserInfo", R"({"id":"u1","name":"Ann","picture":{"data":{"url":"http://p/a.png"}}})");
    EXPECT_EQ(prefs()->getStringForKey("facebookID", ""), "u1");
    EXPECT_EQ(prefs()->getStringForKey("facebookName", ""), "Ann");
    EXPECT_EQ(prefs()->getStringForKey("profileUrl", ""), "http://p/a.png");
    for (const char* answer : {R"({"name":17,"picture":"x"})", "not json", "[]"})
        manager->onAPI("UserInfo", answer);
    EXPECT_EQ(prefs()->getStringForKey("facebookID", ""), "u1");
    EXPECT_EQ(prefs()->getStringForKey("facebookName", ""), "Ann");
    manager->onAPI("Friends", R"({"id":"other"})");
    EXPECT_EQ(events, std::vector<std::string>(4, "FbLoginSuccess"));
    manager->onLogin(false, "cancelled");
    EXPECT_EQ(events.back(), "FbLoginFailure");
}

TEST_F(FacebookManagerTest, TheFirstConnectionRewardIsPaidOnlyWhenTheServerGrantsIt) {
    ASSERT_TRUE(env.signIn());
    EXPECT_EQ(prefs()->getStringForKey("connectAs", ""), "facebook");
    EXPECT_EQ(events, std::vector<std::string>{"FbLoginSuccess"});
    int granted = 0;
    env.server.on("POST /v1/me/first-reward", [&granted](const CloudTestServer::Request&) {
        return CloudTestServer::Answer{200, ++granted == 1 ? R"({"granted":true})" : R"({"granted":false})", {}};
    });
    int paid = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        FacebookManager::getInstance()->grantFirstConnectionReward([&paid] { ++paid; });
        env.settle();
    }
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(me_iCoinCount, 150 + FacebookManager::kFirstConnectionCoins);
    EXPECT_EQ(prefs()->getIntegerForKey("Coins"), 150 + FacebookManager::kFirstConnectionCoins);
    // A listed id is never even asked about; a server that cannot be reached pays nothing.
    GameController::getInstance()->m_vLangDataUserIds.push_back(OnlineTestEnv::kUserId);
    FacebookManager::getInstance()->grantFirstConnectionReward([&paid] { ++paid; });
    env.settle();
    EXPECT_EQ(env.server.requestsTo("POST /v1/me/first-reward").size(), 3u);
    EXPECT_EQ(paid, 1);
}

TEST_F(FacebookManagerTest, TheStepsAfterASignInRunOncePerSignIn) {
    ASSERT_TRUE(env.signIn());
    env.server.answer("POST /v1/me/first-reward", 200, R"({"granted":true})");
    env.server.answer("GET /v1/users/u0123456789abcdef/languages", 200, "{}");
    FacebookManager::getInstance()->onSignedIn({});
    FacebookManager::getInstance()->onSignedIn({}); // the menu and a scripted run may both ask
    env.settle();
    EXPECT_EQ(env.server.requestsTo("POST /v1/me/first-reward").size(), 1u);
    EXPECT_EQ(env.server.requestsTo("GET /v1/users/u0123456789abcdef/languages").size(), 1u);
    EXPECT_EQ(me_iCoinCount, 150 + FacebookManager::kFirstConnectionCoins);
}

} // namespace

namespace {

TEST(SignOutInTheSettings, TheLineShowsOnlyWhileSignedInAndForgetsTheSession) {
    OnlineTestEnv env;
    m_fScale = 1.0f;
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->stepFrames(1);
    auto open = [scene] {
        auto* popUp = new SettingPopUp([] {});
        popUp->autorelease();
        scene->addChild(popUp);
        return popUp;
    };
    EXPECT_EQ(open()->getButton("SignOut"), nullptr);
    ASSERT_TRUE(env.signIn());
    env.server.answer("DELETE /v1/sessions/current", 204, "");
    SettingPopUp* settings = open();
    ASSERT_NE(settings->getButton("SignOut"), nullptr);
    settings->getButton("SignOut")->activate();
    env.settle();
    EXPECT_FALSE(FacebookManager::getInstance()->isLoggedIn());
    EXPECT_EQ(settings->getResultName(), "close");
    EXPECT_EQ(env.server.requestsTo("DELETE /v1/sessions/current").size(), 1u);
}

} // namespace
