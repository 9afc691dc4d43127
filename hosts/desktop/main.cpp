// The desktop game: `lexavo [engine flags] [--lang NAME] [--settings FILE] [--dump-prefs]`.
#include "LearnerReview.h"
#include "LexavoApp.h"

#include "engine/platform/DesktopRunner.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DirectoryLock.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "online/FacebookManager.h"
#include "online/SignInForm.h"
#include "platform/InterfaceManagerInstance.h"
#include "app/GameController.h"
#include "platform/desktop/DesktopAdPlugin.h"
#include "platform/desktop/DesktopInterfaceManager.h"
#include "platform/desktop/DesktopSaveWarning.h"
#include "platform/desktop/DesktopSettings.h"
#include "platform/desktop/PreferencesJson.h"
#include "promotion/PromotionServer.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {
constexpr const char* kLockFile = "lexavo.lock";

// --settings FILE, else the copy in the writable directory, else the documented one installed beside the program.
std::string findSettingsFile(const AppFlags& flags) {
    if (!flags.settingsFile.empty()) return flags.settingsFile;
    const std::string local = engine::FileUtils::getInstance()->getWritablePath() + DesktopSettings::FILE_NAME;
    if (std::filesystem::exists(local)) return local;
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    // Installed, the documented copy lives in share/lexavo beside bin/.
    const auto beside = program.parent_path() / DesktopSettings::FILE_NAME;
    const auto installed = program.parent_path().parent_path() / "share" / "lexavo" / DesktopSettings::FILE_NAME;
    return (!std::filesystem::exists(beside) && std::filesystem::exists(installed) ? installed : beside).string();
}
} // namespace

int main(int argc, char** argv) {
    const engine::RunnerOptions options = engine::DesktopRunner::parseArguments(argc, argv);
    const AppFlags flags = parseAppFlags(options.appArguments);
    if (!options.error.empty() || !flags.error.empty()) {
        std::fprintf(stderr, "lexavo: %s\n", options.error.empty() ? flags.error.c_str() : options.error.c_str());
        return 2;
    }
    // The learner's review options read only the assets, so they run beside a game on the same data.
    if (LearnerReview::isWanted(flags)) return LearnerReview::run(flags);
    if (!options.dataDir.empty()) engine::FileUtils::getInstance()->setWritablePath(options.dataDir);
    // One copy per data directory: two would overwrite each other's progress.
    const std::string dataDir = engine::FileUtils::getInstance()->getWritablePath();
    engine::DirectoryLock lock;
    switch (lock.acquire(dataDir, kLockFile)) {
    case engine::DirectoryLock::Result::Acquired:
        // Ours alone now: what a save cut short by a crash left behind only takes up space.
        engine::AtomicFile::removeLeftovers(dataDir);
        break;
    case engine::DirectoryLock::Result::InUse:
        std::fprintf(stderr, "lexavo: the data directory %s is in use by another copy of the game%s; close it first\n",
                     dataDir.c_str(), lock.holderPid() ? (" (process " + std::to_string(lock.holderPid()) + ")").c_str()
                                                       : "");
        return 2;
    case engine::DirectoryLock::Result::Unavailable:
        std::fprintf(stderr, "lexavo: cannot lock the data directory %s; another copy could share it\n",
                     dataDir.c_str());
        break;
    }
    if (flags.dumpPrefs) {
        std::printf("%s\n", dumpPreferencesJson().c_str());
        engine::Preferences::getInstance()->close();
        return 0;
    }

    const std::string settingsFile = findSettingsFile(flags);
    if (!flags.settingsFile.empty() && !std::filesystem::exists(settingsFile)) {
        std::fprintf(stderr, "lexavo: no settings file %s\n", settingsFile.c_str());
        return 2;
    }
    DesktopInterfaceManager host(DesktopSettings::load(settingsFile));
    InterfaceManagerInstance::getInstance()->setInterfaceManager(&host);
    PromotionServer::setBaseUrl(host.getSettings().get("promotion_server"));
    DesktopAdPlugin ads(host.getSettings().get("no_ads") == "true");
    GameController::getInstance()->setAdPlugin(&ads);
    FacebookManager::getInstance()->setPlugin(&host.getSignIn());
    host.getSignIn().setFormPresenter(&SignInForm::present);

    DesktopSaveWarning::install();

    LexavoApp app(flags);
    const int status = engine::DesktopRunner::run(argc, argv, app);
    FacebookManager::getInstance()->setPlugin(nullptr);
    GameController::getInstance()->setAdPlugin(nullptr);
    DesktopSaveWarning::uninstall();
    InterfaceManagerInstance::getInstance()->setInterfaceManager(nullptr);
    return status;
}
