#include "AppTestEnv.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "localisation/LanguageTranslator.h"
#include "platform/desktop/DesktopInterfaceManager.h"
#include "platform/desktop/DesktopToast.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>

namespace {
class DesktopHostTest : public ::testing::Test {
protected:
    AppTestEnv env;
    std::vector<std::string> opened;
    std::vector<std::string> clipboard;
    std::vector<std::string> toasts;
    // The desktop's opener starts and ends in failure later, as xdg-open does without a handler.
    bool openerFails = false;
    std::vector<std::function<void()>> failedOpens;

    DesktopInterfaceManager makeHost(const std::string& settingsText) {
        DesktopInterfaceManager host(DesktopSettings::parse(settingsText));
        host.setUrlOpener([this](const std::string& url, std::function<void()> onFailed) {
            opened.push_back(url);
            if (openerFails) failedOpens.push_back(std::move(onFailed));
            return true;
        });
        host.setClipboardWriter([this](const std::string& text) {
            clipboard.push_back(text);
            return true;
        });
        host.setToastPresenter([this](const std::string& text) { toasts.push_back(text); });
        return host;
    }

    std::vector<std::string> analyticsLines() const {
        std::ifstream file(env.dataDir() / DesktopInterfaceManager::ANALYTICS_FILE);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(DesktopHostTest, StoreFeedbackAndShareOpenTheirConfiguredAddresses) {
    auto host = makeHost("store_url = https://s.example/app\nfeedback_url = mailto:f@s.example\n"
                         "share_url = https://s.example/share\nshare_text = come play\n");
    host.OpenInStore();
    host.gameFeedBack();
    host.ShareGame();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://s.example/app", "mailto:f@s.example",
                                                "https://s.example/share"}));
    EXPECT_TRUE(clipboard.empty());
}

TEST_F(DesktopHostTest, AnalyticsAfterATornLastLineStartOnAFreshLine) {
    std::ofstream(env.dataDir() / DesktopInterfaceManager::ANALYTICS_FILE) << R"({"kind":"event","name":"Leve)";
    auto host = makeHost("");
    host.PostFirebaseAnalyticsEvent("levelPlayed", "level", "3", "", "");
    host.PostFirebaseAnalyticsScreen("MenuScreen");
    const auto lines = analyticsLines();
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 1; i < lines.size(); ++i) {
        rapidjson::Document line;
        EXPECT_FALSE(line.Parse(lines[i].c_str()).HasParseError()) << lines[i];
    }
}

TEST_F(DesktopHostTest, ShareWithoutAnAddressPutsTheTextOnTheClipboardAndSaysSo) {
    LanguageTranslator::getInstance()->LoadTranslationFile();
    auto host = makeHost("share_text = come play Lexavo\n");
    host.ShareGame();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(clipboard, (std::vector<std::string>{"come play Lexavo"}));
    EXPECT_EQ(toasts, (std::vector<std::string>{"Copied to the clipboard, ready to paste"}));
}

TEST_F(DesktopHostTest, ALinkNothingOpensGoesToTheClipboardAndTheToastSaysSo) {
    LanguageTranslator::getInstance()->LoadTranslationFile();
    struct Case {
        const char* what;
        const char* settings;
        void (DesktopInterfaceManager::*press)();
        const char* copied;
    };
    for (const Case& c : {Case{"feedback by mail", "feedback_url = mailto:f@s.example?subject=Lexavo\n",
                               &DesktopInterfaceManager::gameFeedBack, "f@s.example"},
                          Case{"feedback form", "feedback_url = https://s.example/form\n",
                               &DesktopInterfaceManager::gameFeedBack, "https://s.example/form"},
                          Case{"share with its text", "share_url = https://s.example/share\nshare_text = come play\n",
                               &DesktopInterfaceManager::ShareGame, "come play"},
                          Case{"share with an address alone", "share_url = https://s.example/share\n",
                               &DesktopInterfaceManager::ShareGame, "https://s.example/share"},
                          Case{"store page", "store_url = https://s.example/app\n",
                               &DesktopInterfaceManager::OpenInStore, "https://s.example/app"}}) {
        clipboard.clear();
        toasts.clear();
        failedOpens.clear();
        openerFails = true;
        auto host = makeHost(c.settings);
        (host.*c.press)();
        EXPECT_TRUE(toasts.empty()) << c.what << ": nothing is said while the opener may still succeed";
        ASSERT_EQ(failedOpens.size(), 1u) << c.what;
        auto moved = std::move(host); // the answer may come after the host has moved
        failedOpens.front()();
        EXPECT_EQ(clipboard, std::vector<std::string>{c.copied}) << c.what;
        EXPECT_EQ(toasts, std::vector<std::string>{"The link could not be opened, so it was copied to the clipboard"})
            << c.what;
    }
}

TEST_F(DesktopHostTest, OnlyWebAndMailAddressesAreOpened) {
    auto host = makeHost("store_url = file:///etc/passwd\nfeedback_url = --help\n");
    host.OpenInStore();
    host.gameFeedBack();
    for (const char* url : {"javascript:alert(1)", "", "ftp://x.example", "https://ok.example/a b\n--x"}) {
        host.OpenUrl(url);
    }
    host.OpenUrl("https://ok.example/a%20b");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://ok.example/a%20b"}));
    auto unset = makeHost("");
    unset.OpenInStore();
    unset.ShareGame();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(clipboard.empty());
}

TEST_F(DesktopHostTest, ALinkThatCannotBeOpenedSaysSo) {
    LanguageTranslator::getInstance()->LoadTranslationFile();
    const std::string failed = "This link could not be opened";
    const std::string notSetUp = "This is not set up on this device";
    struct Case {
        const char* what;
        const char* settings;
        bool opens;
        void (DesktopInterfaceManager::*press)();
    };
    for (const Case& c : {Case{"feedback without an address", "", false, &DesktopInterfaceManager::gameFeedBack},
                          Case{"share with nothing to share", "", false, &DesktopInterfaceManager::ShareGame},
                          Case{"a store page that is not set", "", false, &DesktopInterfaceManager::OpenInStore},
                          Case{"a refused address", "feedback_url = file:///etc/passwd\n", false,
                               &DesktopInterfaceManager::gameFeedBack},
                          Case{"the desktop's opener fails", "feedback_url = https://f.example\n", false,
                               &DesktopInterfaceManager::gameFeedBack},
                          Case{"an address that opens", "store_url = https://s.example\n", true,
                               &DesktopInterfaceManager::OpenInStore}}) {
        toasts.clear();
        auto host = makeHost(c.settings);
        const std::string what = c.what;
        if (what == "the desktop's opener fails") {
            host.setUrlOpener([](const std::string&, std::function<void()>) { return false; });
            host.setClipboardWriter([](const std::string&) { return false; });
        }
        (host.*c.press)();
        // A refused value never reaches the host: that button is as unset as one never configured.
        const bool unset = host.getSettings().values().empty();
        EXPECT_EQ(toasts, c.opens ? std::vector<std::string>{} : std::vector<std::string>{unset ? notSetUp : failed})
            << c.what;
    }
}

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsOneJsonObjectALine) {
    auto host = makeHost("");
    host.PostFirebaseAnalyticsEvent("levelPlayed", "Language", "HINDI", "levelnum", "12");
    host.PostFirebaseAnalyticsEvent("Tutorial_Start", "", "", "", "");
    host.PostFirebaseAnalyticsEvent("reportword", "level", "क,म,ल", "userReport", "say \"hi\"\n");
    host.PostFirebaseAnalyticsScreen("MenuScreen");
    const auto lines = analyticsLines();
    ASSERT_EQ(lines.size(), 4u);
    std::vector<rapidjson::Document> records(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        records[i].Parse(lines[i].c_str());
        ASSERT_FALSE(records[i].HasParseError()) << lines[i];
        EXPECT_TRUE(records[i]["time"].IsString());
    }
    EXPECT_STREQ(records[0]["kind"].GetString(), "event");
    EXPECT_STREQ(records[0]["name"].GetString(), "levelPlayed");
    EXPECT_STREQ(records[0]["params"]["Language"].GetString(), "HINDI");
    EXPECT_STREQ(records[0]["params"]["levelnum"].GetString(), "12");
    EXPECT_EQ(records[1]["params"].MemberCount(), 0u) << "empty keys stand for absent parameters";
    EXPECT_STREQ(records[2]["params"]["level"].GetString(), "क,म,ल");
    EXPECT_STREQ(records[2]["params"]["userReport"].GetString(), "say \"hi\"\n");
    EXPECT_STREQ(records[3]["kind"].GetString(), "screen");
    EXPECT_STREQ(records[3]["name"].GetString(), "MenuScreen");
    EXPECT_FALSE(records[3].HasMember("params"));
}

TEST_F(DesktopHostTest, NetworkStateFollowsTheSettingOrTheInterfaces) {
    EXPECT_TRUE(makeHost("network = online").isNetworkAvailable());
    EXPECT_FALSE(makeHost("network = offline").isNetworkAvailable());
    EXPECT_EQ(makeHost("network = auto").isNetworkAvailable(), DesktopInterfaceManager::hasNetworkInterface());
    EXPECT_EQ(makeHost("").isNetworkAvailable(), DesktopInterfaceManager::hasNetworkInterface());
}

TEST_F(DesktopHostTest, CloudRequestsNeverAnswerAndNoAppIsInstalled) {
    auto host = makeHost("");
    host.getLeaderBoardJson("ENGLISH");
    host.getLanguageDataUserIds();
    host.getUserLanguageDataJson("u1");
    EXPECT_FALSE(host.appInstalledOrNot("com.example.app"));
    EXPECT_FALSE(host.isFacebookLoggedIn());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(AppTestEnv::entries().empty());
}

TEST_F(DesktopHostTest, AToastShowsOverTheRunningSceneAndGoesAway) {
    auto* director = engine::Director::getInstance();
    EXPECT_EQ(DesktopToast::show("nothing runs"), nullptr);
    auto* scene = engine::Scene::create();
    director->runWithScene(scene);
    DesktopInterfaceManager host{DesktopSettings()};
    host.ShowToastMessage("Not Enough Coins");
    engine::Node* toast = scene->getChildByName(DesktopToast::NODE_NAME);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getLocalZOrder(), DesktopToast::TOAST_Z_ORDER);
    AppTestEnv::advance(1.0);
    EXPECT_NE(scene->getChildByName(DesktopToast::NODE_NAME), nullptr);
    EXPECT_GT(scene->getChildByName(DesktopToast::NODE_NAME)->getOpacity(), 200);
    AppTestEnv::advance(1.6);
    EXPECT_EQ(scene->getChildByName(DesktopToast::NODE_NAME), nullptr);
}

} // namespace
