// The desktop game: `lexavo [engine flags] [--lang NAME] [--settings FILE] [--dump-prefs] ...` (`lexavo --help`).
#include "LearnerReview.h"
#include "LexavoApp.h"

#include "app/GameController.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DirectoryLock.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "goals/DailyPuzzle.h"
#include "goals/GoalFile.h"
#include "online/FacebookManager.h"
#include "online/SignInForm.h"
#include "platform/InterfaceManagerInstance.h"
#include "platform/desktop/DesktopAdPlugin.h"
#include "platform/desktop/DesktopInterfaceManager.h"
#include "platform/desktop/DesktopSaveWarning.h"
#include "platform/desktop/DesktopSettings.h"
#include "platform/desktop/PreferencesJson.h"
#include "promotion/PromotionServer.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {
constexpr const char* kLockFile = "lexavo.lock";

void printHelp() {
    std::printf("Usage: lexavo [OPTION]...\nThe word journey in ten languages.\n\n%s%s\n"
                "Exit status: 0 when all went well; 1 when the run failed (no display, no screenshot, or what it "
                "played\ncould not be saved); 2 for an unusable option or settings file, or a data directory that "
                "another\ncopy uses or that cannot be locked.\n",
                engine::DesktopRunner::helpText().c_str(), appFlagsHelp().c_str());
}

// Prints the store as JSON without writing a byte: no directory, lock, log or database file is made or changed.
int dumpPrefs(const engine::RunnerOptions& options) {
    const std::string dir =
        options.dataDir.empty() ? engine::FileUtils::getInstance()->peekWritablePath() : options.dataDir + "/";
    auto* prefs = engine::Preferences::getInstance();
    const std::string path = dir + engine::Preferences::FILE_NAME;
    const bool read = prefs->openReadOnlyAt(path);
    if (read) std::printf("%s\n", dumpPreferencesJson().c_str());
    prefs->close();
    if (!read) std::fprintf(stderr, "lexavo: cannot read the preferences in %s\n", path.c_str());
    return read ? 0 : 1;
}

// --daily-dump: the day's puzzle of --lang as one JSON line; it reads only the assets.
int dumpDailyPuzzle(const AppFlags& flags) {
    const DailyDate date = flags.daily.empty() ? DailyPuzzle::today() : *DailyDate::parse(flags.daily);
    const std::string line = DailyPuzzle::dumpJson(flags.language.empty() ? "ENGLISH" : flags.language, date);
    std::printf("%s\n", line.c_str());
    return line.empty() ? 1 : 0;
}

// Takes the data directory for this copy; returns the exit status when it must not run.
std::optional<int> lockDataDirectory(engine::DirectoryLock& lock) {
    const std::string dataDir = engine::FileUtils::getInstance()->getWritablePath();
    switch (lock.acquire(dataDir, kLockFile)) {
    case engine::DirectoryLock::Result::Acquired:
        // Ours alone now: what a save cut short by a crash left behind only takes up space.
        engine::AtomicFile::removeLeftovers(dataDir);
        return std::nullopt;
    case engine::DirectoryLock::Result::ReadOnly:
        std::fprintf(stderr, "lexavo: the data directory %s is read-only: the game runs, but saves nothing\n",
                     dataDir.c_str());
        return std::nullopt;
    case engine::DirectoryLock::Result::InUse:
        std::fprintf(stderr, "lexavo: the data directory %s is in use by another copy of the game%s; close it first\n",
                     dataDir.c_str(), lock.holderPid() ? (" (process " + std::to_string(lock.holderPid()) + ")").c_str()
                                                       : "");
        return 2;
    case engine::DirectoryLock::Result::Unavailable:
        break;
    }
    // Without the lock a second copy could play on the same store and each would overwrite the other's progress.
    std::fprintf(stderr,
                 "lexavo: cannot lock the data directory %s (%s%s: %s); not starting, as another copy could "
                 "share it\n",
                 dataDir.c_str(), dataDir.c_str(), kLockFile, lock.failure().c_str());
    return 2;
}

std::string programDir() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

// The documented copy: beside the program in the build, in share/lexavo beside bin/ once installed.
std::string installedSettingsFile() {
    const std::filesystem::path dir = programDir();
    if (dir.empty()) return {};
    const auto beside = dir / DesktopSettings::FILE_NAME;
    const auto installed = dir.parent_path() / "share" / "lexavo" / DesktopSettings::FILE_NAME;
    return (!std::filesystem::exists(beside) && std::filesystem::exists(installed) ? installed : beside).string();
}

// --settings FILE (which must be usable), else the copy in the writable directory, else the installed one. Every
// dropped value is named in a warning. Returns nothing when --settings names an unusable file.
std::optional<DesktopSettings> loadSettings(const AppFlags& flags) {
    const auto report = [](const std::string& path, const DesktopSettings& settings) {
        for (const std::string& problem : settings.problems())
            engine::logWarning("settings %s: %s", path.c_str(), problem.c_str());
    };
    if (!flags.settingsFile.empty()) {
        DesktopSettings settings = DesktopSettings::load(flags.settingsFile);
        const std::string why =
            !std::filesystem::exists(flags.settingsFile) ? "there is no such file" : settings.unusable();
        if (!why.empty()) {
            std::fprintf(stderr, "lexavo: cannot use the settings file %s: %s\n", flags.settingsFile.c_str(),
                         why.c_str());
            return std::nullopt;
        }
        report(flags.settingsFile, settings);
        return settings;
    }
    const std::string local = engine::FileUtils::getInstance()->getWritablePath() + DesktopSettings::FILE_NAME;
    if (std::filesystem::exists(local)) {
        DesktopSettings settings = DesktopSettings::load(local);
        if (settings.unusable().empty()) {
            report(local, settings);
            return settings;
        }
        engine::logWarning("settings: %s is ignored, %s; using the installed settings", local.c_str(),
                           settings.unusable().c_str());
    }
    const std::string installed = installedSettingsFile();
    DesktopSettings settings = DesktopSettings::load(installed);
    if (!settings.unusable().empty())
        engine::logWarning("settings: %s is ignored, %s", installed.c_str(), settings.unusable().c_str());
    report(installed, settings);
    return settings;
}

// What was played must be on disk when the program says it is done; returns the status that tells the truth.
int checkEverythingSaved(int status) {
    auto* prefs = engine::Preferences::getInstance();
    prefs->flush();
    if (!prefs->hasUnsavedValues() && !GoalFile::hasUnsavedChanges()) return status;
    std::fprintf(stderr,
                 "lexavo: what this run played could not be saved in %s (a full disk, or a read-only "
                 "directory?)\n",
                 engine::FileUtils::getInstance()->getWritablePath().c_str());
    return status == 0 ? 1 : status;
}
} // namespace

int main(int argc, char** argv) {
    const engine::RunnerOptions options = engine::DesktopRunner::parseArguments(argc, argv);
    const AppFlags flags = parseAppFlags(options.appArguments);
    if (!options.error.empty() || !flags.error.empty()) {
        std::fprintf(stderr, "lexavo: %s (lexavo --help lists the options)\n",
                     options.error.empty() ? flags.error.c_str() : options.error.c_str());
        return 2;
    }
    if (flags.help) {
        printHelp();
        return 0;
    }
    // The learner's review options read only the assets, so they run beside a game on the same data.
    if (LearnerReview::isWanted(flags)) return LearnerReview::run(flags);
    if (flags.dumpPrefs) return dumpPrefs(options);
    if (flags.dailyDump) return dumpDailyPuzzle(flags);

    if (!options.dataDir.empty()) engine::FileUtils::getInstance()->setWritablePath(options.dataDir);
    // One copy per data directory: two would overwrite each other's progress.
    engine::DirectoryLock lock;
    if (const std::optional<int> refused = lockDataDirectory(lock)) return *refused;
    // The log is open before the settings are read, so what they get wrong reaches it too.
    engine::DesktopRunner::openLog(options);

    const std::optional<DesktopSettings> settings = loadSettings(flags);
    if (!settings) return 2;
    // Offline is a promise: no request leaves the machine, not even a name lookup.
    engine::HttpClient::setOffline(settings->get("network") == "offline");
    DesktopInterfaceManager host(*settings);
    InterfaceManagerInstance::getInstance()->setInterfaceManager(&host);
    PromotionServer::setBaseUrl(host.getSettings().get("promotion_server"));
    DesktopAdPlugin ads(host.getSettings().get("no_ads") == "true");
    GameController::getInstance()->setAdPlugin(&ads);
    FacebookManager::getInstance()->setPlugin(&host.getSignIn());
    host.getSignIn().setFormPresenter(&SignInForm::present);

    DesktopSaveWarning::install();

    LexavoApp app(flags);
    int status = engine::DesktopRunner::run(argc, argv, app);
    if (app.hadUsageError()) status = 2;
    status = checkEverythingSaved(status);
    FacebookManager::getInstance()->setPlugin(nullptr);
    GameController::getInstance()->setAdPlugin(nullptr);
    DesktopSaveWarning::uninstall();
    InterfaceManagerInstance::getInstance()->setInterfaceManager(nullptr);
    return status;
}
