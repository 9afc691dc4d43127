#include "AppTestEnv.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "platform/desktop/DesktopSaveWarning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {
int toastsShown(const RecordingHost& host) {
    return static_cast<int>(std::count(host.calls.begin(), host.calls.end(),
                                       std::string("toast:") + DesktopSaveWarning::TEXT));
}

// A store that cannot be written (its folder is a plain file) warns the player once per failing spell, on the
// first frame that has a screen, through the host's toast; once saving works again a new failure warns again.
TEST(DesktopSaveWarning, AFailingSaveIsToldOnceThroughTheHostsToastWhenAScreenIsThere) {
    AppTestEnv env;
    auto* store = engine::Preferences::getInstance();
    const std::string blocker = (env.dataDir() / "blocker").string();
    std::ofstream(blocker) << "x";
    store->openAt(blocker + "/preferences.sqlite");
    DesktopSaveWarning::install();
    store->setIntegerForKey("Coins", 5);
    store->setIntegerForKey("Coins", 6);
    AppTestEnv::advance(0.1);
    EXPECT_EQ(toastsShown(env.host), 0) << "no screen yet";
    EXPECT_TRUE(DesktopSaveWarning::isPending());

    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    AppTestEnv::advance(0.1);
    EXPECT_EQ(toastsShown(env.host), 1);
    store->setIntegerForKey("Coins", 7);
    AppTestEnv::advance(0.1);
    EXPECT_EQ(toastsShown(env.host), 1) << "the same spell of failure";

    store->openAt((env.dataDir() / "preferences.sqlite").string());
    store->setIntegerForKey("Coins", 8);
    store->openAt(blocker + "/preferences.sqlite");
    AppTestEnv::advance(0.1);
    EXPECT_EQ(toastsShown(env.host), 2);
    DesktopSaveWarning::uninstall();
    store->close();
}
} // namespace
