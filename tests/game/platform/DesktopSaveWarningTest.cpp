#include "AppTestEnv.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "localisation/LanguageTranslator.h"
#include "platform/desktop/DesktopSaveWarning.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
std::string bannerText() {
    engine::Node* banner = DesktopSaveWarning::getBanner();
    if (!banner || banner->getChildren().empty()) return {};
    auto* label = dynamic_cast<engine::Label*>(banner->getChildren().front());
    return label ? label->getString() : std::string();
}

// A store that cannot be written (its folder is a plain file) puts a banner over every screen from the first
// frame with a screen, on each new screen too, until saving works again; a new failure brings it back.
TEST(DesktopSaveWarning, ABannerStaysOverEveryScreenUntilSavingWorksAgain) {
    AppTestEnv env;
    LanguageTranslator::getInstance()->LoadTranslationFile();
    auto* store = engine::Preferences::getInstance();
    const std::string blocker = (env.dataDir() / "blocker").string();
    std::ofstream(blocker) << "x";
    store->openAt(blocker + "/preferences.sqlite");
    DesktopSaveWarning::install();
    store->setIntegerForKey("Coins", 5);
    AppTestEnv::advance(0.1);
    EXPECT_EQ(DesktopSaveWarning::getBanner(), nullptr) << "no screen yet";

    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    AppTestEnv::advance(0.1);
    ASSERT_NE(DesktopSaveWarning::getBanner(), nullptr);
    EXPECT_EQ(bannerText(),
              LanguageTranslator::getInstance()->getTranslatorStringWithTag(DesktopSaveWarning::TEXT_TAG));
    EXPECT_NE(bannerText().find("saved"), std::string::npos);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    AppTestEnv::advance(0.1);
    EXPECT_NE(DesktopSaveWarning::getBanner(), nullptr) << "the next screen shows it too";
    AppTestEnv::advance(10.0);
    EXPECT_NE(DesktopSaveWarning::getBanner(), nullptr) << "it stays while saving fails";

    // Space comes back: the next try writes everything, and the banner goes without the player doing a thing.
    std::filesystem::remove(blocker);
    std::filesystem::create_directory(blocker);
    AppTestEnv::advance(6.0);
    EXPECT_EQ(DesktopSaveWarning::getBanner(), nullptr);
    EXPECT_FALSE(store->hasUnsavedValues());

    store->openAt(blocker + "/missing/preferences.sqlite");
    store->setIntegerForKey("Coins", 8);
    AppTestEnv::advance(0.1);
    EXPECT_NE(DesktopSaveWarning::getBanner(), nullptr) << "a new failure brings it back";
    DesktopSaveWarning::uninstall();
    EXPECT_EQ(DesktopSaveWarning::getBanner(), nullptr);
    store->close();
}
} // namespace
