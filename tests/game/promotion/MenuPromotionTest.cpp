/*
 * Runs the menu's promotion code against a test feed server and checks what it requests, stores
 * and offers. A test sets the replies, calls startMenu, runs frames so that responses are
 * delivered, and then looks at hit counts, files in the data folder, stored flags and m_promotion.
 * The game controller and the preference store outlive a single menu, so a second startMenu acts
 * as the next menu of the same run, and loops over cases reset that state where a case must start
 * fresh. passDays moves the test to a later day for the daily rules.
 */
#include "PromotionFixture.h"

#include "app/GameController.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/MenuItemSprite.h"
#include "promotion/PromotionIcons.h"
#include "promotion/PromotionServer.h"

#include <chrono>

#include <filesystem>

namespace {
GameController* game() { return GameController::getInstance(); }
engine::Preferences* store() { return engine::Preferences::getInstance(); }

// Builds one feed entry whose title and app address are derived from the package, so a test can
// tell which app was chosen: org.example.one gets the title "T org.example.one". The arguments are
// pasted in without escaping and must not contain quotes.
std::string entry(const std::string& package, const std::string& icon) {
    return R"({"appPackage":")" + package + R"(","title":"T )" + package + R"(","desc":"D","url_app":"https://x.example/)" +
           package + R"(","url_image":")" + icon + R"("})";
}

std::string promotionFeed(const char* array, std::initializer_list<std::string> entries) {
    std::string body = std::string("{\"") + array + "\":[";
    // The body ends in '[' only before the first entry, so commas land between entries; an empty
    // list gives a valid empty array.
    for (const std::string& item : entries) body += (body.back() == '[' ? "" : ",") + item;
    return body + "]}";
}

// Serves two good icons that the feeds of all tests can point at. Tests that need a failing icon
// use a path of their own, so these two keep working.
class MenuPromotionTest : public PromotionFixture {
protected:
    void SetUp() override {
        PromotionFixture::SetUp();
        server.set("/icons/a.png", FeedServer::png(64, 64));
        server.set("/icons/b.png", FeedServer::png(64, 64, 0xE04020FF));
    }
};

// --- More games ------------------------------------------------------------------------------------------------

TEST_F(MenuPromotionTest, MoreGamesStripListsOnlyVisibleAppsAndCachesTheirIcons) {
    // Two of the four entries must survive: an explicit false and an absent flag both hide an app.
    // The two visible icons also cover both address forms, a path on the server and a full
    // address; base() already ends in a slash, so the path after it has none.
    server.set(at("more_games.json"), R"({"isMoreGamesVisible":true,"appList":[
        {"isVisible":true,"appUrl":"https://x.example/a","imageUrl":"/icons/a.png"},
        {"isVisible":false,"appUrl":"https://x.example/hidden","imageUrl":"/icons/a.png"},
        {"appUrl":"https://x.example/no-flag","imageUrl":"/icons/a.png"},
        {"isVisible":true,"appUrl":"https://x.example/b","imageUrl":")" + server.base() + R"(icons/b.png"}]})");
    MenuPromotion* menu = startMenu();
    runFrames(0.5);
    const PromotedAppList& list = game()->m_promotion.moreGames;
    EXPECT_EQ(list.appUrls, (std::vector<std::string>{"https://x.example/a", "https://x.example/b"}));
    ASSERT_EQ(menu->getStripButtons().size(), 2u);
    EXPECT_TRUE(game()->getBoolForKey("isMoreGameLoaded", false));
    // Files are numbered by position in the filtered list, so the fourth feed entry is stored as
    // moreGamesIcon1.png and no third file may appear.
    EXPECT_TRUE(hasFile("moreGamesIcon0.png"));
    EXPECT_TRUE(hasFile("moreGamesIcon1.png"));
    EXPECT_FALSE(hasFile("moreGamesIcon2.png"));

    // The next menu of the run builds the strip from memory and shows the cached icons.
    const int feedHits = server.hits(at("more_games.json"));
    MenuPromotion* again = startMenu();
    runFrames(0.2);
    EXPECT_EQ(server.hits(at("more_games.json")), feedHits);
    EXPECT_EQ(server.hits("/icons/a.png"), 1);
    ASSERT_EQ(again->getStripButtons().size(), 2u);
}

TEST_F(MenuPromotionTest, NoStripWithoutAVisibleFeedAndTheNextMenuAsksAgain) {
    // Every reply must leave the strip empty for a different reason. The hidden feed contains a
    // visible app, so the outer flag has to win, and the error reply has a body that says visible,
    // so the status has to be checked before the content.
    const std::pair<const char*, FeedServer::Reply> cases[] = {
        {"hidden", {200, R"({"isMoreGamesVisible":false,"appList":[{"isVisible":true,"imageUrl":"/icons/a.png"}]})"}},
        {"not json", {200, "<html>maintenance</html>"}},
        {"server error", {500, R"({"isMoreGamesVisible":true})"}},
        {"cut short", {200, R"({"isMoreGamesVisible":true,"appList":[{"isVisible":true}]})", FeedServer::Mode::Truncated}},
    };
    for (const auto& [name, reply] : cases) {
        // Store and in-memory data are both wiped, since either could carry the outcome of the
        // previous case into this one.
        store()->clear();
        game()->m_promotion = PromotionData{};
        server.set(at("more_games.json"), reply);
        // Replacing a reply does not reset the path's counter, so the hits of earlier cases are
        // subtracted through this starting value.
        const int before = server.hits(at("more_games.json"));
        EXPECT_TRUE(startMenu()->getStripButtons().empty()) << name;
        runFrames(0.2);
        startMenu();
        runFrames(0.2);
        // Two menus mean two requests: a feed that failed or was hidden is not remembered as
        // loaded.
        EXPECT_EQ(server.hits(at("more_games.json")), before + 2) << name;
        EXPECT_FALSE(game()->getBoolForKey("isMoreGameLoaded", false)) << name;
        EXPECT_FALSE(hasFile("moreGamesIcon0.png")) << name;
    }
}

TEST_F(MenuPromotionTest, AFailingIconIsRetriedLaterAndLaterThenLeftForTheNextMenu) {
    server.set(at("more_games.json"),
               R"({"isMoreGamesVisible":true,"appList":[{"isVisible":true,"imageUrl":"/icons/broken.png"}]})");
    server.set("/icons/broken.png", FeedServer::Reply{503, "busy"});
    startMenu();
    // Retries after 1, 2, 4, 8 and 16 s: the hits grow at those moments and never faster.
    const std::pair<double, int> expected[] = {{0.5, 1}, {1.0, 2}, {2.0, 3}, {4.0, 4}, {8.0, 5}, {16.0, 6}, {60.0, 6}};
    for (const auto& [wait, hits] : expected) {
        runFrames(wait);
        EXPECT_EQ(server.hits("/icons/broken.png"), hits) << "after another " << wait << " s";
    }
    startMenu();
    runFrames(0.5);
    // A new menu starts again with a first attempt, which makes the seventh hit.
    EXPECT_EQ(server.hits("/icons/broken.png"), 7);
}

TEST_F(MenuPromotionTest, HostileIconsAreNeverStoredAndTheNextIconStillArrives) {
    // The bad icons fail at different points: content that is no image, a real PNG cut in half, a
    // picture with few bytes but 2000 pixels of width, and a body of 3 MiB.
    const std::pair<const char*, FeedServer::Reply> cases[] = {
        {"not a picture", {200, "<html>not found</html>"}},
        {"cut short", {200, FeedServer::png(64, 64), FeedServer::Mode::Truncated}},
        {"too wide", {200, FeedServer::png(2000, 8)}},
        {"too big a body", {200, std::string(3 * 1024 * 1024, 'x')}},
    };
    for (const auto& [name, reply] : cases) {
        store()->clear();
        game()->m_promotion = PromotionData{};
        // The good icon of the previous case would otherwise still be on disk and satisfy the
        // check below without a new download.
        std::filesystem::remove(env.dataDir() / "moreGamesIcon1.png");
        server.set("/icons/bad.png", reply);
        // The bad icon comes first, so the second one arrives only if a failure does not stop the
        // remaining downloads.
        server.set(at("more_games.json"), R"({"isMoreGamesVisible":true,"appList":[
            {"isVisible":true,"imageUrl":"/icons/bad.png"},{"isVisible":true,"imageUrl":"/icons/b.png"}]})");
        startMenu();
        runFrames(0.5);
        EXPECT_FALSE(hasFile("moreGamesIcon0.png")) << name;
        EXPECT_TRUE(hasFile("moreGamesIcon1.png")) << name;
    }
    // Searching for the name as a part of each file name also finds leftovers that carry an extra
    // prefix or suffix, such as a partly written file.
    for (const auto& file : std::filesystem::directory_iterator(env.dataDir())) {
        EXPECT_EQ(file.path().filename().string().find("moreGamesIcon0"), std::string::npos) << file.path();
    }
}

// --- Level-finish games ----------------------------------------------------------------------------------------

TEST_F(MenuPromotionTest, LevelFinishIconsAreNamedFromOneAndFetchedOncePerRun) {
    server.set(at("level_finish_more_games.json"), R"({"isMoreGamesVisible":true,"appList":[
        {"isVisible":true,"appUrl":"https://x.example/a","imageUrl":"/icons/a.png"},
        {"isVisible":true,"appUrl":"https://x.example/b","imageUrl":"/icons/b.png"}]})");
    startMenu();
    runFrames(0.5);
    // These files count from one, unlike the strip icons, which count from zero.
    EXPECT_TRUE(hasFile("gamesIcon1.png"));
    EXPECT_TRUE(hasFile("gamesIcon2.png"));
    EXPECT_FALSE(hasFile("gamesIcon0.png"));
    EXPECT_TRUE(game()->getBoolForKey("isLevelfinishGamesLoaded", false));
    startMenu();
    runFrames(0.5);
    EXPECT_EQ(server.hits(at("level_finish_more_games.json")), 1);
}

TEST_F(MenuPromotionTest, AFailingLevelFinishFeedIsRetriedWithAGrowingDelay) {
    server.set(at("level_finish_more_games.json"), FeedServer::Reply{500, ""});
    startMenu();
    runFrames(0.5);
    EXPECT_EQ(server.hits(at("level_finish_more_games.json")), 1);
    // Forty seconds is longer than the 31 s that the icon delays of 1, 2, 4, 8 and 16 s add up to.
    // The expected total is the first request plus the retry limit.
    runFrames(40.0);
    EXPECT_EQ(server.hits(at("level_finish_more_games.json")), 1 + MenuPromotion::kMaxRetries);
}

// --- Pop-up promotion ------------------------------------------------------------------------------------------

TEST_F(MenuPromotionTest, PopUpPromotionSkipsInstalledAppsAndKeepsTheChosenIcon) {
    host.installed = {"org.example.first"};
    // The first app is installed, so the second must be chosen. The first and third share an icon
    // that the second does not use, so zero hits on it prove that neither of them was fetched.
    const std::string feed = promotionFeed("promotion_array", {entry("org.example.first", "/icons/a.png"),
                                                               entry("org.example.second", "/icons/b.png"),
                                                               entry("org.example.third", "/icons/a.png")});
    server.set(at("popup_promotion.json"), feed);
    startMenu();
    runFrames(0.5);
    EXPECT_EQ(game()->m_promotion.popupPromotion.title, "T org.example.second");
    EXPECT_EQ(store()->getStringForKey("Promo_package"), "org.example.second");
    EXPECT_TRUE(game()->getBoolForKey("PopUpPromotionAvailable", false));
    EXPECT_TRUE(hasFile("popupPromoIcon.png"));
    // The cache must hold the feed exactly as it was received, with the skipped apps included,
    // because a later menu may have to choose again from it.
    EXPECT_EQ(readFile("promotionData.json"), feed);
    EXPECT_EQ(server.hits("/icons/b.png"), 1);
    EXPECT_EQ(server.hits("/icons/a.png"), 0);

    // Next day, same app: the feed is fetched again but the icon on disk is kept.
    passDays(1);
    startMenu();
    runFrames(0.5);
    EXPECT_EQ(server.hits(at("popup_promotion.json")), 2);
    EXPECT_EQ(server.hits("/icons/b.png"), 1);
    EXPECT_TRUE(game()->getBoolForKey("PopUpPromotionAvailable", false));
}

TEST_F(MenuPromotionTest, ANewPopUpAppDropsTheOldIconBeforeItsOwnArrives) {
    server.set(at("popup_promotion.json"), promotionFeed("promotion_array", {entry("org.example.one", "/icons/a.png")}));
    startMenu();
    runFrames(0.5);
    // Without the old icon on disk, its absence further down would prove nothing.
    ASSERT_TRUE(hasFile("popupPromoIcon.png"));

    passDays(1);
    server.set(at("popup_promotion.json"), promotionFeed("promotion_array", {entry("org.example.two", "/icons/slow.png")}));
    server.set("/icons/slow.png", FeedServer::Reply{200, "", FeedServer::Mode::Stall});
    startMenu();
    // The feed has come back and the icon request is still hanging.
    auto* http = engine::HttpClient::getInstance();
    // Responses are pumped by hand because runFrames waits for pending requests and would let the
    // hanging icon time out. The loop stops as soon as the server has seen the icon request, or
    // after 100 waits of 20 ms, about two seconds.
    for (int i = 0; i < 100 && server.hits("/icons/slow.png") == 0; ++i) {
        if (http->waitForResponse(std::chrono::milliseconds(20))) http->dispatchResponses();
    }
    EXPECT_EQ(store()->getStringForKey("Promo_package"), "org.example.two");
    EXPECT_FALSE(hasFile("popupPromoIcon.png"));
    // The fallback is true, so the check passes only when a false has really been stored.
    EXPECT_FALSE(game()->getBoolForKey("PopUpPromotionAvailable", true));
    runFrames(0.2); // the hanging icon times out
    EXPECT_FALSE(game()->getBoolForKey("PopUpPromotionAvailable", true));
}

TEST_F(MenuPromotionTest, PopUpFeedFailuresClearTheFlagAndKeepTheCache) {
    const std::string good = promotionFeed("promotion_array", {entry("org.example.one", "/icons/a.png")});
    server.set(at("popup_promotion.json"), good);
    startMenu();
    runFrames(0.5);
    ASSERT_TRUE(game()->getBoolForKey("PopUpPromotionAvailable", false));
    // The error, truncated and stalled replies all start from the good feed, so the way of
    // delivery is what must cause the refusal. The oversized one puts 300 KiB of spaces before it,
    // which is still valid JSON, so there the size must decide.
    const std::pair<const char*, FeedServer::Reply> cases[] = {
        {"server error", {500, good}},
        {"not json", {200, "{\"promotion_array\":["}},
        {"cut short", {200, good, FeedServer::Mode::Truncated}},
        {"never answers", {200, good, FeedServer::Mode::Stall}},
        {"too big", {200, std::string(300 * 1024, ' ') + good}},
    };
    for (const auto& [name, reply] : cases) {
        // The flag is raised again for each case so that its clearing can be observed, and the day
        // is advanced so that the feed is due.
        game()->setBoolForKey("PopUpPromotionAvailable", true);
        passDays(1);
        server.set(at("popup_promotion.json"), reply);
        startMenu();
        runFrames(0.2);
        EXPECT_FALSE(game()->getBoolForKey("PopUpPromotionAvailable", true)) << name;
        // A failed fetch must leave the file from the first menu untouched, byte for byte.
        EXPECT_EQ(readFile("promotionData.json"), good) << name;
    }
}

TEST_F(MenuPromotionTest, OnTheSameDayTheCachedFeedIsReadAndInstalledAppsAreSkippedAgain) {
    server.set(at("popup_promotion.json"), promotionFeed("promotion_array", {entry("org.example.one", "/icons/a.png")}));
    server.set(at("exit_promotion.json"), promotionFeed("exit_promotion", {entry("org.example.exit", "/icons/b.png")}));
    startMenu();
    runFrames(0.5);
    ASSERT_TRUE(game()->getBoolForKey("ExitPromotionAvailable", false));
    startMenu();
    runFrames(0.5);
    // The exit feed waits for tomorrow; the pop-up feed is asked again until its pop-up has been shown.
    EXPECT_EQ(server.hits(at("exit_promotion.json")), 1);
    EXPECT_EQ(server.hits(at("popup_promotion.json")), 2);
    EXPECT_TRUE(game()->getBoolForKey("ExitPromotionAvailable", false));

    // The player installed both apps meanwhile: the cache is parsed again and nothing is offered.
    host.installed = {"org.example.one", "org.example.exit"};
    startMenu();
    runFrames(0.5);
    EXPECT_FALSE(game()->getBoolForKey("PopUpPromotionAvailable", true));
    EXPECT_FALSE(game()->getBoolForKey("ExitPromotionAvailable", true));
    EXPECT_EQ(server.hits(at("exit_promotion.json")), 1);
    // One hit per icon over three menus: repeated parsing must not download an icon that is
    // already on disk.
    EXPECT_EQ(server.hits("/icons/a.png") + server.hits("/icons/b.png"), 2);
}

TEST_F(MenuPromotionTest, ThePromotionPopUpOpensOnceADayAfterPlay) {
    server.set(at("popup_promotion.json"), promotionFeed("promotion_array", {entry("org.example.one", "/icons/a.png")}));
    startMenu();
    runFrames(0.5);
    EXPECT_TRUE(opened.empty()); // not played yet
    game()->setBoolForKey("GAME_ENTER", true);
    startMenu();
    runFrames(0.5);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::pair<float, std::string>{0.4f, "PromotionPopUp"}));
    EXPECT_FALSE(game()->getBoolForKey("GAME_ENTER", true));
    // The first opening used up the flag, so it is set again; now the daily limit alone can hold
    // the pop-up back.
    game()->setBoolForKey("GAME_ENTER", true);
    startMenu();
    runFrames(0.5);
    EXPECT_EQ(opened.size(), 1u); // once a day
    // GAME_ENTER is not set again here: the value left over from the menu that opened nothing is
    // enough on the next day.
    passDays(1);
    startMenu();
    runFrames(0.5);
    EXPECT_EQ(opened.size(), 2u);
}

// --- Exit promotion --------------------------------------------------------------------------------------------

TEST_F(MenuPromotionTest, ExitPromotionCachesFeedAndIconAndRetriesAFailingIconBoundedly) {
    const std::string feed = promotionFeed("exit_promotion", {entry("org.example.exit", "/icons/flaky.png")});
    server.set(at("exit_promotion.json"), feed);
    server.set("/icons/flaky.png", FeedServer::Reply{502, ""});
    startMenu();
    runFrames(0.5);
    // The feed and package are saved while the icon still fails, but the promotion counts as
    // available only once its icon has been stored.
    EXPECT_EQ(readFile("ExitPromoData.json"), feed);
    EXPECT_EQ(store()->getStringForKey("APP_PACKAGE"), "org.example.exit");
    EXPECT_FALSE(game()->getBoolForKey("ExitPromotionAvailable", true));
    runFrames(3.0);
    // Attempts fall at about 0, 1 and 3 s, giving three hits after 3.5 s. The next is due at about
    // 7 s, inside the five seconds run below, and finds the repaired icon.
    EXPECT_EQ(server.hits("/icons/flaky.png"), 3);
    server.set("/icons/flaky.png", FeedServer::png(48, 48));
    runFrames(5.0);
    EXPECT_TRUE(hasFile("ExitPromoIcon.png"));
    EXPECT_TRUE(game()->getBoolForKey("ExitPromotionAvailable", false));
    EXPECT_EQ(game()->m_promotion.exitPromotion.appUrl, "https://x.example/org.example.exit");
    // A success ends the retries, so the count stays at four through a further half minute.
    runFrames(30.0);
    EXPECT_EQ(server.hits("/icons/flaky.png"), 4);
}

TEST_F(MenuPromotionTest, WithoutAServerNothingIsRequestedAndNothingIsOffered) {
    // A base with a file scheme must leave the menu as if there were no server. Both flags are
    // read with the fallback true, so they have to be cleared explicitly even though nothing is
    // requested.
    PromotionServer::setBaseUrl("file:///etc/");
    MenuPromotion* menu = startMenu();
    runFrames(0.5);
    EXPECT_TRUE(menu->getStripButtons().empty());
    EXPECT_FALSE(game()->getBoolForKey("PopUpPromotionAvailable", true));
    EXPECT_FALSE(game()->getBoolForKey("ExitPromotionAvailable", true));
    EXPECT_FALSE(hasFile("promotionData.json"));
}

// --- The example folder ----------------------------------------------------------------------------------------

TEST_F(MenuPromotionTest, TheExampleFolderFillsEveryPromotionSurface) {
    // Files are served under their path relative to the folder, so its layout has to match the
    // feed and icon paths that the menu asks for.
    server.serveFolder(LEXAVO_EXAMPLE_STATIC);
    MenuPromotion* menu = startMenu();
    runFrames(1.0);
    EXPECT_GE(menu->getStripButtons().size(), 3u);
    for (const char* file : {"promotionData.json", "ExitPromoData.json", "popupPromoIcon.png", "ExitPromoIcon.png",
                             "moreGamesIcon0.png", "gamesIcon1.png"}) {
        EXPECT_TRUE(hasFile(file)) << file;
    }
    EXPECT_TRUE(game()->getBoolForKey("PopUpPromotionAvailable", false));
    EXPECT_TRUE(game()->getBoolForKey("ExitPromotionAvailable", false));
}

} // namespace
