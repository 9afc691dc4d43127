#include "LexavoApp.h"

#include "app/Globals.h"
#include "app/SplashLayer.h"
#include "engine/base/Director.h"
#include "engine/base/NumberText.h"
#include "engine/base/Scheduler.h"
#include "engine/storage/Preferences.h"
#include "world/LevelOpener.h"
#include "world/StatsManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// No country has this many levels; the exact bound for --level is checked once the place map is read.
constexpr long long kMaxLevelFlag = 100000;
} // namespace

AppFlags parseAppFlags(const std::vector<std::string>& arguments) {
    AppFlags flags;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (flag == "--dump-prefs") {
            flags.dumpPrefs = true;
        } else if (flag == "--lang" || flag == "--settings") {
            if (!hasValue) {
                flags.error = flag + " needs a value";
                return flags;
            }
            (flag == "--lang" ? flags.language : flags.settingsFile) = arguments[++i];
        } else if (flag == "--level" || flag == "--autoplay") {
            long long value = 0;
            if (!hasValue || !engine::parseWholeNumber(arguments[i + 1], 1, kMaxLevelFlag, value)) {
                flags.error = flag + " needs a whole number from 1 to " + std::to_string(kMaxLevelFlag);
                return flags;
            }
            (flag == "--level" ? flags.level : flags.autoplay) = static_cast<int>(value);
            ++i;
        } else if (flag == "--hold-drag" || flag == "--safe-insets" || flag == "--hold-popup" || flag == "--hold-map") {
            // The demo's review options: Autoplay reads them itself.
            if (flag == "--hold-drag" || flag == "--safe-insets") ++i;
        } else {
            std::fprintf(stderr, "lexavo: ignoring unknown argument %s\n", flag.c_str());
        }
    }
    const auto& names = StatsManager::kLanguages;
    if (!flags.language.empty() && std::find(names.begin(), names.end(), flags.language) == names.end()) {
        flags.error = "unknown language " + flags.language + " (ENGLISH, HINDI, KANNADA, TELUGU, TAMIL, MALAYALAM, "
                                                             "MARATHI, BANGLA, ODIA or GUJARATI)";
    }
    return flags;
}

bool LexavoApp::applicationDidFinishLaunching() {
    if (!AppDelegate::applicationDidFinishLaunching()) return false;
    // After the first-launch defaults and before the splash reads the language, as if the player had chosen it.
    if (!m_flags.language.empty()) engine::Preferences::getInstance()->setStringForKey("Language", m_flags.language);
    SplashLayer::setAssetsLoadedHook([this] {
        if (m_started) return;
        m_started = true;
        startAppFlags();
    });
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { onFrame(dt); });
    return true;
}

void LexavoApp::startAppFlags() {
    if (m_flags.autoplay > 0) {
        m_autoplay = std::make_unique<Autoplay>(m_flags.autoplay, 1);
        m_autoplay->start(m_flags.language);
    } else if (m_flags.level > 0) {
        // The splash has applied --lang, so the current language is the one the level belongs to.
        prepareCurrentCountry();
        auto* stats = StatsManager::getInstance();
        const std::string country = stats->getCurrentCountry();
        const int levels = stats->getLevelCountFromMap(country);
        if (m_flags.level > levels) {
            std::fprintf(stderr, "lexavo: --level %d is past the last level of %s (%d levels in %s)\n", m_flags.level,
                         country.c_str(), levels, me_Language.c_str());
            // Every preference is already stored; leave at once so callers see the refusal in the exit status.
            std::_Exit(2);
        }
        openLevelFromCommandLine(m_flags.language.empty() ? me_Language : m_flags.language, m_flags.level);
    }
}

void LexavoApp::onFrame(float) {
    if (m_autoplay) m_autoplay->onFrame();
}
