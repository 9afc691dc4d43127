#include "app/MainMenuScene.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "app/SceneSupport.h"
#include "engine/storage/Preferences.h"
#include "popups/MenuLayer.h"

#include <ctime>

namespace {
// The update check measures from the first main menu the app ever showed.
void stampFirstMenu() {
    auto* store = engine::Preferences::getInstance();
    if (store->getBoolForKey("AppUpdateTime", false)) return;
    const std::time_t now = GameController::getInstance()->currentTime();
    char text[64] = {};
    ctime_r(&now, text);
    store->setStringForKey("appUpdateTime", text);
    store->setBoolForKey("AppUpdateTime", true);
}
} // namespace

MainMenuScene* MainMenuScene::create() { return createInitialized<MainMenuScene>(); }

bool MainMenuScene::init() {
    if (!engine::Scene::init()) return false;
    me_strScreenName = "MenuScreen";
    // Before the menu's update check, so the first menu of the app's life starts the three-day wait.
    stampFirstMenu();
    m_pMenuLayer = addScreenLayer<MenuLayer>(this, 1);
    return true;
}
