/*
 * Opens the pop-ups that carry promoted apps and checks their contents, their layout and the pages
 * their buttons lead to. The tests fill m_promotion and write icon files themselves before opening
 * the pop-up that should show them, so no feed is needed. Taps travel through the engine's
 * open-URL facility to a small script, and its log is read back to see which addresses were
 * requested.
 */
#include "PromotionFixture.h"

#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"
#include "popups/ExitPopUp.h"
#include "promotion/GamePromotionPopUp.h"
#include "promotion/LevelFinishStrip.h"
#include "promotion/PromotionAppCard.h"
#include "world/LevelCompletePopUp.h"

#include <fstream>

namespace {
GameController* game() { return GameController::getInstance(); }

// Records the addresses the engine's open-URL facility is asked to open.
class OpenedUrls {
public:
    // Registers a shell script that appends its first argument to the urls file as one line. The
    // stream writing the script is a temporary, so the file is complete and closed before it is
    // made executable and handed to the engine.
    OpenedUrls() : m_dir(std::filesystem::temp_directory_path() / "promo-open-url") {
        std::filesystem::create_directories(m_dir);
        std::ofstream(m_dir / "opener") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (m_dir / "urls").string() << "'\n";
        std::filesystem::permissions(m_dir / "opener", std::filesystem::perms::owner_all);
        engine::Platform::setOpenURLProgram((m_dir / "opener").string());
    }
    // The usual program is put back before the folder goes, so the engine is not left pointing at
    // a deleted script.
    ~OpenedUrls() {
        engine::Platform::setOpenURLProgram("xdg-open");
        std::filesystem::remove_all(m_dir);
    }
    // Returns the addresses opened since the last call. Openers run as separate programs, so their
    // end is awaited before the log is read; deleting the log then gives the next call a fresh
    // start. If nothing was opened there is no file and the list is empty.
    std::vector<std::string> take() {
        engine::Platform::waitForLaunchedPrograms();
        std::ifstream in(m_dir / "urls");
        std::vector<std::string> urls;
        for (std::string line; std::getline(in, line);) urls.push_back(line);
        std::filesystem::remove(m_dir / "urls");
        return urls;
    }

private:
    std::filesystem::path m_dir;
};

class PromotionPopUpsTest : public PromotionFixture {
protected:
    template <typename T>
    T* open() {
        // The callback adds to one counter for the whole test, so closes is the total over all
        // pop-ups opened this way.
        auto* popUp = new T([this] { ++closes; });
        popUp->autorelease();
        const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
        popUp->setPosition(safe.getMidX(), safe.getMidY());
        engine::Director::getInstance()->getRunningScene()->addChild(popUp);
        // One frame runs before the pop-up is handed to the test.
        engine::Director::getInstance()->step(1.0f / 60.0f);
        return popUp;
    }
    void writeIcon(const std::string& file) {
        engine::Image image;
        image.initFilled(40, 40, 0x4080C0FF);
        // A failed ASSERT leaves just this helper; the calling test is marked as failed but
        // continues.
        ASSERT_TRUE(image.saveToFile((env.dataDir() / file).string()));
    }
    // Looks through the direct children only and returns null if none is a card, which is how the
    // plain exit question is recognised.
    static PromotionAppCard* cardOf(engine::Node* popUp) {
        for (engine::Node* child : popUp->getChildren()) {
            if (auto* card = dynamic_cast<PromotionAppCard*>(child)) return card;
        }
        return nullptr;
    }

    OpenedUrls urls;
    int closes = 0;
};

TEST_F(PromotionPopUpsTest, ThePromotionPopUpShowsTheChosenAppAndOpensItsStorePage) {
    game()->m_promotion.popupPromotion = {"Numbrook", "Calm numbers", "https://x.example/numbrook", ""};
    // The round without an icon has to come first, because the file written for the second round
    // stays in the data folder.
    for (const bool iconCached : {false, true}) {
        if (iconCached) writeIcon("popupPromoIcon.png");
        auto* popUp = open<GamePromotionPopUp>();
        ASSERT_NE(popUp->getAppCard(), nullptr);
        EXPECT_EQ(popUp->getAppCard()->hasIcon(), iconCached);
        tap(popUp->getAppCard()->getInstallButton());
        tap(popUp->getAppCard()->getIconButton());
        // The install button and the icon must lead to the same page, so two equal addresses are
        // expected and the order in which the openers write does not matter.
        EXPECT_EQ(urls.take(), (std::vector<std::string>(2, "https://x.example/numbrook")));
        tap(popUp->getCloseButton());
        EXPECT_EQ(popUp->getResultName(), "close");
        popUp->removeFromParent();
    }
    EXPECT_EQ(closes, 2);
}

TEST_F(PromotionPopUpsTest, TheExitPopUpCarriesTheAppCardOnlyWhenItsPromotionIsReady) {
    // App data and icon are in place for both pop-ups, which leaves the stored flag as the one
    // thing that decides whether the card appears.
    game()->m_promotion.exitPromotion = {"Tilewise", "Slide tiles", "https://x.example/tilewise", ""};
    writeIcon("ExitPromoIcon.png");
    game()->setBoolForKey("ExitPromotionAvailable", false);
    auto* plain = open<ExitPopUp>();
    EXPECT_EQ(cardOf(plain), nullptr);
    const float plainHeight = plain->getFrameRect().size.height;

    game()->setBoolForKey("ExitPromotionAvailable", true);
    auto* promoted = open<ExitPopUp>();
    PromotionAppCard* card = cardOf(promoted);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->hasIcon());
    EXPECT_GT(promoted->getFrameRect().size.height, plainHeight);
    EXPECT_EQ(card->getTitleLabel()->getString(), "Tilewise");
    // The card sits inside the frame, below the answers.
    const engine::Rect frame = promoted->getFrameRect();
    const engine::Rect box = card->getBoundingBox();
    EXPECT_GE(box.getMinY(), frame.getMinY());
    EXPECT_LT(box.getMaxY(), promoted->getNoButton()->getBoundingBox().getMinY());
    tap(card->getInstallButton());
    EXPECT_EQ(urls.take(), (std::vector<std::string>{"https://x.example/tilewise"}));
    tap(promoted->getNoButton());
    EXPECT_EQ(promoted->getResultName(), "No");
}

TEST_F(PromotionPopUpsTest, TheLevelCompleteStripListsTheLevelFinishAppsFromTheFirstIcon) {
    auto* none = open<LevelCompletePopUp>();
    EXPECT_EQ(none->getMoreGamesStrip(), nullptr);
    none->removeFromParent();

    game()->m_promotion.levelFinishGames = {true, {"https://x.example/a", "https://x.example/b"}, {"ia", "ib"}};
    // Just the first of the two icons is written, yet both apps must get a button: a missing icon
    // file does not remove an app from the strip.
    writeIcon("gamesIcon1.png");
    auto* popUp = open<LevelCompletePopUp>();
    LevelFinishStrip* strip = popUp->getMoreGamesStrip();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->getButtons().size(), 2u);
    // Below the card, whose lowest buttons are Next and close.
    ASSERT_NE(popUp->getNextButton(), nullptr);
    for (engine::MenuItemSprite* button : strip->getButtons()) {
        EXPECT_LT(button->getBoundingBox().getMaxY(), popUp->getNextButton()->getBoundingBox().getMinY());
    }
    // One at a time: two openers started together may write in either order.
    tap(strip->getButtons()[0]);
    EXPECT_EQ(urls.take(), (std::vector<std::string>{"https://x.example/a"}));
    tap(strip->getButtons()[1]);
    EXPECT_EQ(urls.take(), (std::vector<std::string>{"https://x.example/b"}));
}

} // namespace
