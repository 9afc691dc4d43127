// The leaderboard pop-up: the rows it builds from the stored list, the own row, and the photo download and cache.
#include "OnlineTestEnv.h"

#include "app/Globals.h"
#include "online/LeaderBoardPopUp.h"

#include "engine/base/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>

namespace {

engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

// A list of `count` players of `language`, ids "p0", "p1", ...; photos at `photoBase` + id + ".png".
std::string playerList(int count, const std::string& photoBase = "", const std::string& language = "ENGLISH") {
    std::string json = "{\"" + language + "\":[";
    for (int i = 0; i < count; ++i) {
        if (i) json += ",";
        json += R"({"fbId":"p)" + std::to_string(i) + R"(","name":"Player )" + std::to_string(i) +
                R"(","profileUrl":")" + photoBase + "p" + std::to_string(i) + R"(.png","currentLevel":)" +
                std::to_string(500 - i) + R"(,"coinCount":)" + std::to_string(9000 - i) + "}";
    }
    return json + "]}";
}

std::string pngBytes(int side) {
    engine::Image image;
    image.initFilled(side, side, 0x3366ccff);
    const auto path = std::filesystem::temp_directory_path() / ("lexavo-photo-" + std::to_string(::getpid()) + ".png");
    image.saveToFile(path.string());
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

class LeaderBoardPopUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_fScale = 1.0f;
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->stepFrames(1);
    }

    LeaderBoardPopUp* open(const std::string& json, const std::string& me = "", int index = 0) {
        prefs()->setStringForKey("leaderboardJson", json);
        prefs()->setStringForKey("facebookID", me);
        prefs()->setIntegerForKey("UserIndex", index);
        auto* popUp = new LeaderBoardPopUp([] {});
        popUp->autorelease();
        scene->addChild(popUp);
        return popUp;
    }

    static std::string rankOf(engine::Node* row) {
        auto* rank = dynamic_cast<engine::Label*>(row->getChildByName("rank"));
        return rank && rank->isVisible() ? rank->getString() : "medal";
    }

    OnlineTestEnv env;
    engine::Scene* scene = nullptr;
};

TEST_F(LeaderBoardPopUpTest, ALongListShowsAHundredRowsAndTheOwnRowBelowWithItsRank) {
    ASSERT_TRUE(env.signIn());
    // The player is at position 120 of 150, so not among the rows.
    std::string json = playerList(150);
    const std::string me = OnlineTestEnv::kUserId;
    json.replace(json.find("\"p120\""), 6, "\"" + me + "\"");
    auto* popUp = open(json, me, 120);
    EXPECT_EQ(popUp->getRows().size(), 100u);
    EXPECT_FALSE(popUp->isUserListed());
    ASSERT_NE(popUp->getOwnRow(), nullptr);
    EXPECT_EQ(rankOf(popUp->getOwnRow()), "121"); // shown as the list counts, from 1
    auto* name = dynamic_cast<engine::Label*>(popUp->getOwnRow()->getChildByName("name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Player 120");
    EXPECT_EQ(popUp->getScrollView()->getDirection(), engine::ScrollView::Direction::VERTICAL);
    // Medals for the first three, numbers from the fourth.
    EXPECT_EQ(rankOf(popUp->getRows()[0]), "medal");
    EXPECT_EQ(rankOf(popUp->getRows()[2]), "medal");
    EXPECT_EQ(rankOf(popUp->getRows()[3]), "4");
    EXPECT_EQ(rankOf(popUp->getRows()[99]), "100");
}

TEST_F(LeaderBoardPopUpTest, AListedPlayerIsHighlightedAndGetsNoExtraRow) {
    ASSERT_TRUE(env.signIn());
    std::string json = playerList(3);
    json.replace(json.find("\"p1\""), 4, std::string("\"") + OnlineTestEnv::kUserId + "\"");
    auto* popUp = open(json, OnlineTestEnv::kUserId, 1);
    EXPECT_TRUE(popUp->isUserListed());
    EXPECT_EQ(popUp->getOwnRow(), nullptr);
    // Three rows sit in a container sized for ten, which does not scroll.
    const float step = popUp->getRows()[0]->getContentSize().height;
    EXPECT_GE(popUp->getScrollView()->getInnerContainerSize().height, 10 * step);
    EXPECT_EQ(popUp->getScrollView()->getDirection(), engine::ScrollView::Direction::NONE);
    auto* name = dynamic_cast<engine::Label*>(popUp->getRows()[1]->getChildByName("name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getTextColor(), engine::Color4B(252, 243, 70, 255));
}

TEST_F(LeaderBoardPopUpTest, MissingEmptyOrForeignListsShowNoPlayersAndBrokenOnesNothing) {
    const struct {
        std::string json;
        bool noPlayers;
    } cases[] = {
        {"", true},
        {playerList(5, "", "HINDI"), true},
        {R"({"ENGLISH":[]})", true},
        {R"({"ENGLISH":"lots"})", true},
        {"{\"ENGLISH\":[", false},
        {R"({"ENGLISH":[null,7,{"fbId":3,"name":null,"currentLevel":"x"}]})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto* popUp = open(c.json);
        EXPECT_EQ(popUp->getNoPlayersLabel() != nullptr, c.noPlayers);
        EXPECT_EQ(popUp->getOwnRow(), nullptr);
        popUp->removeFromParent();
    }
}

TEST_F(LeaderBoardPopUpTest, PhotosAreFetchedOncePerPlayerCachedAndShownInEveryRowOfThatPlayer) {
    const std::string png = pngBytes(64);
    env.server.on("GET /photos/p0.png", [png](const CloudTestServer::Request&) {
        return CloudTestServer::Answer{200, png, {{"Content-Type", "image/png"}}};
    });
    env.server.answer("GET /photos/p1.png", 200, "<html>not a picture</html>");
    // Two rows of p0, one of p1 and one whose id must never become a file name.
    const std::string base = env.server.url() + "/photos/";
    const std::string json = R"({"ENGLISH":[{"fbId":"p0","profileUrl":")" + base + R"(p0.png"},{"fbId":"p1","profileUrl":")" +
                             base + R"(p1.png"},{"fbId":"p0","profileUrl":")" + base +
                             R"(p0.png"},{"fbId":"../../evil","profileUrl":")" + base + R"(p0.png"}]})";
    auto* popUp = open(json);
    EXPECT_EQ(popUp->getDownloadsInFlight(), 3u);
    env.settle();
    EXPECT_EQ(env.server.requestsTo("GET /photos/p0.png").size(), 2u); // p0 once, the unsafe id once
    const auto photos = popUp->getPhotoSprites("p0");
    ASSERT_EQ(photos.size(), 2u);
    for (engine::Sprite* photo : photos) {
        EXPECT_EQ(photo->getName(), "p0");
        EXPECT_FLOAT_EQ(photo->getContentSize().width, 64.0f);
    }
    EXPECT_TRUE(std::filesystem::exists(env.app.dataDir() / "p0.png"));
    EXPECT_FALSE(std::filesystem::exists(env.app.dataDir() / "p1.png"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(env.app.dataDir().parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("evil"), std::string::npos);
    // The next opening reads the cache and fetches only what failed.
    popUp->removeFromParent();
    open(json);
    env.settle();
    EXPECT_EQ(env.server.requestsTo("GET /photos/p0.png").size(), 3u); // the unsafe id is never cached
    EXPECT_EQ(env.server.requestsTo("GET /photos/p1.png").size(), 2u);
}

TEST_F(LeaderBoardPopUpTest, DownloadsOfAClosedPopUpCallNothing) {
    // The answer is held back until the pop-up is gone, however fast the machine.
    auto closed = std::make_shared<std::promise<void>>();
    std::shared_future<void> gone = closed->get_future().share();
    env.server.on("GET /photos/p0.png", [gone](const CloudTestServer::Request&) {
        gone.wait_for(std::chrono::seconds(20));
        return CloudTestServer::Answer{200, pngBytes(8), {}};
    });
    auto* popUp = open(playerList(1, env.server.url() + "/photos/"));
    EXPECT_EQ(popUp->getDownloadsInFlight(), 1u);
    popUp->removeFromParent();
    engine::Director::getInstance()->stepFrames(1);
    closed->set_value();
    env.settle();
    EXPECT_FALSE(std::filesystem::exists(env.app.dataDir() / "p0.png"));
}

} // namespace
