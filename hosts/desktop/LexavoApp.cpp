#include "LexavoApp.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "app/SplashLayer.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/storage/Preferences.h"
#include "world/LevelOpener.h"
#include "world/StatsManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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
        } else if (flag == "--sign-in") {
            if (!hasValue || arguments[i + 1].empty()) {
                flags.error = "--sign-in needs an account name";
                return flags;
            }
            flags.signIn = arguments[++i];
        } else if (flag == "--level" || flag == "--autoplay") {
            const int value = hasValue ? std::atoi(arguments[i + 1].c_str()) : 0;
            if (value < 1) {
                flags.error = flag + " needs a whole number from 1";
                return flags;
            }
            (flag == "--level" ? flags.level : flags.autoplay) = value;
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
    if (!m_flags.signIn.empty()) {
        m_signIn = std::make_unique<ScriptedSignIn>(m_flags.signIn);
        m_signIn->start();
        return; // play starts once the sign-in and its merge are done
    }
    startPlay();
}

void LexavoApp::startPlay() {
    m_playStarted = true;
    if (m_flags.autoplay > 0) {
        m_autoplay = std::make_unique<Autoplay>(m_flags.autoplay, 1);
        m_autoplay->start(m_flags.language);
    } else if (m_flags.level > 0) {
        openLevelFromCommandLine(m_flags.language.empty() ? me_Language : m_flags.language, m_flags.level);
    }
}

void LexavoApp::onFrame(float) {
    if (m_signIn && !m_playStarted && m_signIn->isDone()) startPlay();
    if (m_autoplay) m_autoplay->onFrame();
    // A scripted run's progress reaches the cloud when its play ends, as leaving the level map would send it.
    if (m_autoplay && m_autoplay->isFinished() && !m_pushedAfterPlay) {
        m_pushedAfterPlay = true;
        GameController::getInstance()->updateUserDataToFireBase();
    }
}
