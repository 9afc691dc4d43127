/*
 * Gives a test its own temporary folder, holding a preferences file and an asset folder, and
 * points the shared Preferences and FileUtils singletons at it. The destructor closes the store
 * before it deletes the folder. Because the singletons serve the whole process, two environments
 * must not be in use at once.
 */
#include "WorldTestEnv.h"

#include "app/Globals.h"

#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

const char* const kPlaceMapFixture = R"({
  "Countries": ["India", "America", "Japan"],
  "Cntry_States": {
    "India": ["S1", "Delhi", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11", "S12"],
    "America": ["P1", "P2", "P3", "P4"],
    "Japan": ["J1", "J2", "J3", "J4", "J5", "J6", "J7", "J8", "J9", "J10"]
  },
  "India_Regions": {
    "S1": ["S1a", "S1b", "S1c", "S1d", "S1e"],
    "Delhi": ["Da", "Db", "Dc", "Dd", "De"],
    "S3": ["S3a", "S3b", "S3c", "S3d", "S3e"]
  }
})";

WorldTestEnv::WorldTestEnv(bool withGameAssets) {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter separates
    // environments within one process.
    m_root = fs::temp_directory_path() /
             ("lexavo-world-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by an aborted run may have the same name.
    fs::remove_all(m_root);
    m_assets = m_root / "assets";
    fs::create_directories(m_assets);
    engine::Preferences::getInstance()->openAt((m_root / "prefs.sqlite").string());
    engine::Preferences::getInstance()->clear();
    engine::FileUtils::getInstance()->setAssetRoot(m_assets.string());
    if (withGameAssets) engine::FileUtils::getInstance()->addSearchPath(LEXAVO_ASSET_DIR);
    me_Language = "ENGLISH";
}

WorldTestEnv::~WorldTestEnv() {
    engine::Preferences::getInstance()->close();
    // With an error code remove_all does not report failures by throwing, which in a destructor
    // would end the program.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

void WorldTestEnv::writeAsset(const std::string& name, const std::string& text) const {
    const fs::path path = m_assets / name;
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before the code under test reads it.
    std::ofstream(path, std::ios::binary) << text;
}

std::map<std::string, std::string> WorldTestEnv::snapshot() {
    std::map<std::string, std::string> out;
    for (const auto& entry : engine::Preferences::getInstance()->entries()) out[entry.key] = entry.text;
    return out;
}
