// The sign-in form: typed name and hidden password, the outcomes it shows, and how closing it ends the login.
#include "OnlineTestEnv.h"

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "online/FacebookManager.h"
#include "online/SignInPopUp.h"
#include "popups/MenuLayer.h"
#include "popups/PopUpManager.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/TextInput.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

namespace {

class SignInPopUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_fScale = 1.0f;
        scene = engine::Scene::create();
        auto* director = engine::Director::getInstance();
        director->runWithScene(scene);
        director->stepFrames(1);
        for (const char* name : {"FbLoginSuccess", "FbLoginFailure"})
            director->getEventDispatcher()->addCustomEventListener(
                name, [this, name](engine::EventCustom*) { events.push_back(name); });
        popUp = new SignInPopUp([this] { results.push_back(popUp->getResultName()); });
        popUp->autorelease();
        scene->addChild(popUp);
    }

    // Types into a field as the keyboard would.
    static void type(engine::EditBox* box, const std::string& text) {
        box->openKeyboard();
        engine::TextInput::getInstance().insertText(text);
        box->closeKeyboard();
    }

    void press(engine::MenuItemSprite* button) {
        ASSERT_NE(button, nullptr);
        button->activate();
        env.settle();
    }

    static engine::MenuItemSprite* findCloseButton(engine::Node* node) {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(node);
        if (item && item->getTag() == 0) return item;
        for (engine::Node* child : node->getChildren()) {
            if (auto* found = findCloseButton(child)) return found;
        }
        return nullptr;
    }

    OnlineTestEnv env;
    engine::Scene* scene = nullptr;
    SignInPopUp* popUp = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> results;
};

TEST_F(SignInPopUpTest, ThePasswordIsTypedButNeverShown) {
    type(popUp->getNameBox(), "ann");
    type(popUp->getPasswordBox(), "secret-pw");
    EXPECT_EQ(popUp->getPasswordBox()->getText(), "secret-pw");
    EXPECT_EQ(popUp->getPasswordBox()->getDisplayLabel()->getString().find("secret"), std::string::npos);
    EXPECT_EQ(popUp->getNameBox()->getDisplayLabel()->getString(), "ann");
}

TEST_F(SignInPopUpTest, EachRefusalSaysWhyAndKeepsTheFormOpen) {
    press(popUp->getSignInButton());
    EXPECT_EQ(popUp->getMessageTag(), "EnterNameAndPassword");
    EXPECT_TRUE(env.server.requests().empty());

    env.server.answer("POST /v1/sessions", 401, R"({"error":"unauthorized"})");
    env.server.answer("POST /v1/accounts", 409, R"({"error":"name_taken"})");
    type(popUp->getNameBox(), "ann");
    type(popUp->getPasswordBox(), "wrong-pw");
    press(popUp->getSignInButton());
    EXPECT_EQ(popUp->getMessageTag(), "WrongNameOrPassword");
    EXPECT_EQ(popUp->getPasswordBox()->getText(), ""); // typed again, not resent
    EXPECT_EQ(popUp->getNameBox()->getText(), "ann");
    type(popUp->getPasswordBox(), "another-pw");
    press(popUp->getCreateButton());
    EXPECT_EQ(popUp->getMessageTag(), "NameTaken");
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(FacebookManager::getInstance()->isLoggedIn());
}

TEST(SignInMessages, NoServerConfiguredIsToldApartFromNoAnswer) {
    using Outcome = SignInPlugin::Outcome;
    EXPECT_STREQ(SignInPopUp::messageTagFor(Outcome::NO_SERVICE), "NotSetUp");
    EXPECT_STREQ(SignInPopUp::messageTagFor(Outcome::NO_ANSWER), "NoInternet");
}

TEST_F(SignInPopUpTest, SigningInClosesTheFormAndStoresTheProfile) {
    env.server.answer("POST /v1/accounts", 201,
                      std::string(R"({"userId":")") + OnlineTestEnv::kUserId + R"(","token":")" +
                          OnlineTestEnv::kToken + R"(","expiresAt":1})");
    env.server.answer("GET /v1/me", 200, std::string(R"({"userId":")") + OnlineTestEnv::kUserId + R"(","name":"newbie"})");
    type(popUp->getNameBox(), "newbie");
    type(popUp->getPasswordBox(), "long-enough");
    press(popUp->getCreateButton());
    EXPECT_EQ(results, std::vector<std::string>{"close"});
    EXPECT_EQ(events, std::vector<std::string>{"FbLoginSuccess"});
    EXPECT_EQ(engine::Preferences::getInstance()->getStringForKey("facebookName", ""), "newbie");
    const auto created = env.server.requestsTo("POST /v1/accounts");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].body, R"({"name":"newbie","password":"long-enough"})");
}

TEST_F(SignInPopUpTest, ClosingWithoutSigningInEndsTheLoginAsFailed) {
    press(findCloseButton(popUp));
    EXPECT_EQ(results, std::vector<std::string>{"close"});
    EXPECT_EQ(events, std::vector<std::string>{"FbLoginFailure"});
}

} // namespace

namespace {

// The whole sign-in from the main menu: its button opens the form, the form signs in, the menu's handler pays the
// first-connection reward the server grants and merges the cloud progress.
TEST(SignInFromTheMenu, TheMenuButtonOpensTheFormAndASignInPullsTheCloudProgress) {
    OnlineTestEnv env;
    AppDelegate app;
    MenuLayer* menu = AppTestEnv::launchToMainMenu(app);
    ASSERT_NE(menu, nullptr);
    env.server.answer("POST /v1/sessions", 200,
                      std::string(R"({"userId":")") + OnlineTestEnv::kUserId + R"(","token":")" +
                          OnlineTestEnv::kToken + R"(","expiresAt":1})");
    env.server.answer("GET /v1/me", 200, std::string(R"({"userId":")") + OnlineTestEnv::kUserId + R"(","name":"ann"})");
    env.server.answer("POST /v1/me/first-reward", 200, R"({"granted":true})");
    env.server.answer("GET /v1/users/u0123456789abcdef/languages", 200,
                      R"({"u0123456789abcdef":{"ENGLISH":{"currentLevel":12,"coinCount":10}}})");
    const int coins = me_iCoinCount;

    menu->FacebookLoginCallback(nullptr);
    ASSERT_EQ(menu->getPopUpManager()->getPopUpType(), POPUP_SIGN_IN);
    EXPECT_FALSE(menu->areButtonsEnabled());
    auto* form = dynamic_cast<SignInPopUp*>(menu->getPopUpManager()->getPopUp());
    ASSERT_NE(form, nullptr);
    form->getNameBox()->setText("ann");
    form->getPasswordBox()->setText("secret-pw");
    form->submit(false);
    env.settle();
    AppTestEnv::advance(1.0);
    env.settle();
    EXPECT_EQ(menu->getPopUpManager()->getPopUpType(), POPUP_NONE);
    EXPECT_EQ(me_iCoinCount, coins + FacebookManager::kFirstConnectionCoins);
    EXPECT_EQ(StatsManager::getInstance()->getLangPlayedlevelCount(), 12);
    EXPECT_EQ(env.server.requestsTo("POST /v1/me/first-reward").size(), 1u);
}

} // namespace
