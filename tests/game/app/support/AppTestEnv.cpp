/*
 * Gives a test its own files and preferences and resets the singletons the game keeps between
 * runs, then removes them when the test ends. Time moves only when a test asks for frames, so
 * delays and animations cost no real waiting.
 */
#include "AppTestEnv.h"

#include "app/AppDelegate.h"
#include "app/DataLossNotice.h"
#include "app/Globals.h"
#include "app/MainMenuScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "goals/AchievementManager.h"
#include "goals/DailyMissionManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/MenuLayer.h"
#include "popups/PopUp.h"
#include "popups/PopUpManager.h"
#include "support/PreferenceTypeName.h"

#include <atomic>
#include <unistd.h>

namespace fs = std::filesystem;

AppTestEnv::AppTestEnv() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once, the counter separates tests within
    // one program. The removal below clears leftovers under a reused process id.
    m_root = fs::temp_directory_path() / ("lexavo-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(m_root);
    fs::create_directories(m_root);
    engine::FileUtils::getInstance()->setAssetRoot(LEXAVO_ASSET_DIR);
    engine::FileUtils::getInstance()->setWritablePath(m_root.string());
    // The directory has to exist by now, since the preferences file lives inside it.
    engine::Preferences::getInstance()->openAt((m_root / engine::Preferences::FILE_NAME).string());
    engine::Preferences::getInstance()->clear();
    engine::AudioEngine::end();
    engine::AudioEngine::setSilent(true);
    engine::AudioEngine::getInstance()->clearRecordedCalls();
    DataLossNotice::reset();
    engine::Director::destroyInstance();
    AchievementManager::destroyInstance();
    DailyMissionManager::destroyInstance();
    // The manager is given a pointer to a member of this object, so the destructor must take it
    // back before the host is gone.
    InterfaceManagerInstance::getInstance()->setInterfaceManager(&host);
    me_Language = "ENGLISH";
}

AppTestEnv::~AppTestEnv() {
    // Goes first, while the host and the preferences are still there for scenes being torn down.
    engine::Director::destroyInstance();
    InterfaceManagerInstance::getInstance()->setInterfaceManager(nullptr);
    engine::Preferences::getInstance()->close();
    std::error_code ignored;
    // The error_code form doesn't throw, so a directory that can't be removed won't end the
    // program from a destructor.
    fs::remove_all(m_root, ignored);
}

std::map<std::string, std::string> AppTestEnv::entries() {
    std::map<std::string, std::string> result;
    for (const auto& entry : engine::Preferences::getInstance()->entries()) {
        result[entry.key] = std::string(lexavo_test::typeName(entry.type)) + ":" + entry.text;
    }
    return result;
}

std::vector<std::string> AppTestEnv::takeAudioCalls() {
    auto* audio = engine::AudioEngine::getInstance();
    std::vector<std::string> calls;
    for (const auto& call : audio->getRecordedCalls()) {
        calls.push_back(call.file.empty() ? call.op : call.op + " " + call.file);
    }
    audio->clearRecordedCalls();
    return calls;
}

void AppTestEnv::advance(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.3 s gives 18 even if the product falls just short
    // of it.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(1.0f / 60.0f);
}

MenuLayer* AppTestEnv::launchToMainMenu(AppDelegate& app) {
    // Must be stored before the launch for it to count as a player with a chosen language.
    engine::Preferences::getInstance()->setBoolForKey("FIRST_LANG", true);
    if (!app.applicationDidFinishLaunching()) return nullptr;
    advance(4.0);
    auto* scene = dynamic_cast<MainMenuScene*>(engine::Director::getInstance()->getRunningScene());
    MenuLayer* menu = scene ? scene->getMenuLayer() : nullptr;
    if (!menu) return nullptr;
    if (PopUp* shown = menu->getPopUpManager()->getPopUp()) shown->closeWithResult("close");
    advance(1.0);
    return menu;
}
