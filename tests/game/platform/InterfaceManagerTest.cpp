/*
 * Fixes what the game gets when no platform host is installed: calls that do nothing and queries
 * with a neutral answer, both from the InterfaceManager base class itself.
 * InterfaceManagerInstance hands out that fallback until a host is set, and again after null is
 * set.
 */
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"

#include <gtest/gtest.h>

namespace {
// Answers false where the base answers true, so a test can tell which object replied.
class FakeHost : public InterfaceManager {
public:
    bool isNetworkAvailable() override { return false; }
};

TEST(InterfaceManager, WithoutAHostOperationsDoNothingAndQueriesGiveTheNeutralAnswer) {
    InterfaceManager none;
    EXPECT_FALSE(none.appInstalledOrNot("com.example.app"));
    // Network and login are true by default, so a game without a host is not held up by either
    // check.
    EXPECT_TRUE(none.isNetworkAvailable());
    EXPECT_TRUE(none.isFacebookLoggedIn());
    none.OpenUrl("https://example.org");
    none.OpenInStore();
    none.ShareGame();
    none.gameFeedBack();
    none.ShowToastMessage("x");
    none.PostFirebaseAnalyticsEvent("e", "", "", "", "");
    none.PostFirebaseAnalyticsScreen("MenuScreen");
    none.openFbInviteDialog();
    none.signInWithApple();
    none.pushDataToUserdata("id", "name", "url", "ENGLISH", 1, 2);
    none.getLeaderBoardJson("ENGLISH");
    none.pushFirebaseUserLanguageData("id", "ENGLISH", 1, 2);
    none.getUserLanguageDataJson("id");
    none.getLanguageDataUserIds();
    none.checkForGameUpdate();
    none.initialize();
    none.setUserFbId("id");
    none.getUserRank("id");
}

TEST(InterfaceManagerInstance, GivesTheInstalledHostAndFallsBackToNoHost) {
    auto* instance = InterfaceManagerInstance::getInstance();
    EXPECT_EQ(instance, InterfaceManagerInstance::getInstance());
    InterfaceManager* noHost = instance->getInterfaceManager();
    ASSERT_NE(noHost, nullptr);
    EXPECT_TRUE(noHost->isNetworkAvailable());

    FakeHost host;
    instance->setInterfaceManager(&host);
    EXPECT_EQ(instance->getInterfaceManager(), &host);
    EXPECT_FALSE(instance->getInterfaceManager()->isNetworkAvailable());
    // Also needed for later tests: host is a local, and the singleton would otherwise keep a
    // pointer to it.
    instance->setInterfaceManager(nullptr);
    EXPECT_EQ(instance->getInterfaceManager(), noHost);
}

} // namespace
