/*
 * Builds and tears down the isolated world a goal test runs in. The constructor makes a private
 * folder tree, switches local time to UTC, drops old singletons and then points file lookup,
 * preferences and the game clock at the test's own values. The destructor undoes this, letting go
 * of the users of the folder before deleting it. Frame time and the test clock are separate:
 * advanceFrames moves animations but never m_now.
 */
#include "GoalsTestEnv.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "goals/AchievementManager.h"
#include "goals/DailyMissionManager.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}
} // namespace

GoalsTestEnv::GoalsTestEnv() {
    static std::atomic<int> counter{0};
    // Process id and counter together keep parallel test processes, and several environments in
    // one process, apart. remove_all then clears leftovers from an earlier process that had the
    // same id.
    m_root =
        fs::temp_directory_path() / ("lexavo-goals-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(m_root);
    m_assets = m_root / "assets";
    m_writable = m_root / "data";
    fs::create_directories(m_assets);
    fs::create_directories(m_writable);
    fs::create_directories(scratchDir());

    if (const char* tz = std::getenv("TZ")) {
        m_hadTz = true;
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned.
        m_previousTz = tz;
    }
    setenv("TZ", "UTC", 1);
    tzset();

    dropGoalEngines();
    engine::Director::destroyInstance();
    auto* files = engine::FileUtils::getInstance();
    files->setAssetRoot(m_assets.string());
    // Searched after the private assets, so a test's file hides the game's file of the same name.
    files->addSearchPath(LEXAVO_ASSET_DIR);
    files->setWritablePath(m_writable.string());
    engine::Preferences::getInstance()->openAt((m_root / engine::Preferences::FILE_NAME).string());
    engine::Preferences::getInstance()->clear();
    GameController::getInstance()->setTimeSource([this] { return m_now; });
    me_Language = "ENGLISH";
}

GoalsTestEnv::~GoalsTestEnv() {
    dropGoalEngines();
    engine::Director::destroyInstance();
    // The time source captures this object, so it must be replaced before the object goes away.
    GameController::getInstance()->setTimeSource({});
    engine::Preferences::getInstance()->close();
    if (m_hadTz) {
        setenv("TZ", m_previousTz.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    std::error_code ignored;
    // The error_code overload keeps a failed deletion from throwing out of the destructor.
    fs::remove_all(m_root, ignored);
}

void GoalsTestEnv::writeAsset(const std::string& name, const std::string& text) const {
    writeFile(m_assets / name, text);
}

void GoalsTestEnv::removeAsset(const std::string& name) const {
    fs::remove(m_assets / name);
}

void GoalsTestEnv::writeLive(const std::string& name, const std::string& text) const {
    writeFile(m_writable / name, text);
}

std::string GoalsTestEnv::readLive(const std::string& name) const {
    std::ifstream in(m_writable / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool GoalsTestEnv::hasLive(const std::string& name) const {
    return fs::exists(m_writable / name);
}

std::string GoalsTestEnv::livePath(const std::string& name) const {
    return (m_writable / name).string();
}

engine::Scene* GoalsTestEnv::runScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    // A step of zero length lets the director process the new scene without moving any animation
    // forward.
    engine::Director::getInstance()->step(0.0f);
    return scene;
}

void GoalsTestEnv::advanceFrames(double seconds) {
    // Rounds to the nearest frame, since a product such as 1.9 * 60 could land just below 114 and
    // be cut to 113.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i)
        engine::Director::getInstance()->step(1.0f / 60.0f);
}

void GoalsTestEnv::dropGoalEngines() {
    AchievementManager::destroyInstance();
    DailyMissionManager::destroyInstance();
}
