#include "LexavoApp.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "app/CW_LevelScene.h"
#include "app/LevelScene.h"
#include "app/MainMenuScene.h"
#include "app/SceneFlow.h"
#include "app/SplashLayer.h"
#include "engine/base/Director.h"
#include "engine/base/NumberText.h"
#include "engine/base/Scheduler.h"
#include "engine/storage/Preferences.h"
#include "platform/desktop/DesktopEscapeKey.h"
#include "popups/PopUpReview.h"
#include "popups/SettingPopUp.h"
#include "popups/PopUpManager.h"
#include "popups/MenuLayer.h"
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
        } else if (flag == "--lang" || flag == "--settings" || flag == "--open" || flag == "--country" ||
                   flag == "--meaning" || flag == "--say" || flag == "--wav") {
            if (!hasValue) {
                flags.error = flag + " needs a value";
                return flags;
            }
            const std::string& value = arguments[++i];
            if (flag == "--lang") flags.language = value;
            else if (flag == "--settings") flags.settingsFile = value;
            else if (flag == "--open") flags.open = value;
            else if (flag == "--meaning") flags.meaning = value;
            else if (flag == "--say") flags.say = value;
            else if (flag == "--wav") flags.wav = value;
            else flags.country = value;
        } else if (flag == "--popup") {
            flags.popup = hasValue ? PopUpReview::parseKind(arguments[i + 1]) : POPUP_NONE;
            if (flags.popup == POPUP_NONE) {
                flags.error = "--popup needs a pop-up kind such as POPUP_SETTINGS";
                return flags;
            }
            ++i;
        } else if (flag == "--how-to-play") {
            flags.popup = POPUP_SETTINGS;
            flags.howToPlay = true;
        } else if (flag == "--sign-in") {
            if (!hasValue || arguments[i + 1].empty()) {
                flags.error = "--sign-in needs an account name";
                return flags;
            }
            flags.signIn = arguments[++i];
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
    if (!flags.say.empty() && flags.wav.empty()) {
        flags.error = "--say needs --wav FILE";
        return flags;
    }
    if (!flags.open.empty() && flags.open != "menu" && flags.open != "countries" && flags.open != "map") {
        flags.error = "--open wants menu, countries or map";
        return flags;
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
    DesktopEscapeKey::install();
    return true;
}

void LexavoApp::startAppFlags() {
    if (!m_flags.open.empty()) {
        // The first-launch question counts as answered by --lang, as if the player had confirmed it.
        auto* prefs = engine::Preferences::getInstance();
        if (!m_flags.language.empty() && !prefs->getBoolForKey("FIRST_LANG", false)) {
            prefs->setBoolForKey("FIRST_LANG", true);
            StatsManager::getInstance()->InitializeLaunchData();
        }
        m_openPending = m_flags.open != "menu";
    }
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
    } else if (m_flags.popup != POPUP_NONE) {
        openPopUpOwner();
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

void LexavoApp::openPopUpOwner() {
    switch (PopUpReview::getOwnerScreen(m_flags.popup)) {
    case SCREEN_GAME:
        openLevelFromCommandLine(m_flags.language.empty() ? me_Language : m_flags.language,
                                 m_flags.level > 0 ? m_flags.level : 1);
        break;
    case SCREEN_LEVEL_MAP:
        prepareCurrentCountry();
        changeScene(SceneChange::CountryPickerToLevelMap, LevelScene::create());
        break;
    case SCREEN_MENU:
        changeScene(SceneChange::SplashToMainMenu, MainMenuScene::create());
        break;
    }
    m_popupPending = true;
}

void LexavoApp::onFrame(float) {
    if (m_signIn && !m_playStarted && m_signIn->isDone()) startPlay();
    if (m_openPending) openReviewScreen();
    if (m_autoplay) m_autoplay->onFrame();
    // A scripted run's progress reaches the cloud when its play ends, as leaving the level map would send it.
    if (m_autoplay && m_autoplay->isFinished() && !m_pushedAfterPlay) {
        m_pushedAfterPlay = true;
        GameController::getInstance()->updateUserDataToFireBase();
    }
    // The pop-up opens once its screen is showing (after the transition), as if its button had been pressed.
    if (m_popupPending && PopUpReview::openOnRunningScene(m_flags.popup, PopUpReview::getOwnerScreen(m_flags.popup))) {
        m_popupPending = false;
        if (m_flags.howToPlay) showHowToPlayCard();
    }
}

void LexavoApp::showHowToPlayCard() {
    auto* scene = dynamic_cast<MainMenuScene*>(engine::Director::getInstance()->getRunningScene());
    PopUpManager* popups = scene && scene->getMenuLayer() ? scene->getMenuLayer()->getPopUpManager() : nullptr;
    if (auto* settings = popups ? dynamic_cast<SettingPopUp*>(popups->getPopUp()) : nullptr) settings->showHowToPlay();
}

void LexavoApp::openReviewScreen() {
    engine::Director* director = engine::Director::getInstance();
    if (director->isInTransition() || !dynamic_cast<MainMenuScene*>(director->getRunningScene())) return;
    m_openPending = false;
    if (m_flags.open == "countries") return director->replaceScene(CW_LevelScene::create());
    auto* stats = StatsManager::getInstance();
    const auto& countries = stats->getCountryList();
    if (!m_flags.country.empty()) {
        if (std::find(countries.begin(), countries.end(), m_flags.country) != countries.end())
            stats->setCurrentCountry(m_flags.country);
        else
            std::fprintf(stderr, "lexavo: no country %s on the place map\n", m_flags.country.c_str());
    }
    // What the country picker would have recorded for the country the map shows.
    prepareCurrentCountry();
    director->replaceScene(LevelScene::create());
}
