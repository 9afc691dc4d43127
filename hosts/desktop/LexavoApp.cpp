#include "LexavoApp.h"

#include "app/CW_LevelScene.h"
#include "app/GameScene.h"
#include "app/GameController.h"
#include "app/LayoutReport.h"
#include "app/Globals.h"
#include "app/LevelScene.h"
#include "app/MainMenuScene.h"
#include "app/SceneFlow.h"
#include "app/SplashLayer.h"
#include "engine/base/Director.h"
#include "engine/base/NumberText.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/storage/Preferences.h"
#include "goals/DailyPuzzle.h"
#include "platform/desktop/DesktopEscapeKey.h"
#include "popups/MenuLayer.h"
#include "popups/PopUpManager.h"
#include "popups/PopUpReview.h"
#include "popups/SettingPopUp.h"
#include "world/LevelOpener.h"
#include "world/StatsManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// No country has this many levels; the exact bound for --level is checked once the place map is read.
constexpr long long kMaxLevelFlag = 100000;

std::string setWholeNumber(const std::string& flag, const std::string& value, int& out) {
    long long number = 0;
    if (!engine::parseWholeNumber(value, 1, kMaxLevelFlag, number))
        return flag + " needs a whole number from 1 to " + std::to_string(kMaxLevelFlag);
    out = static_cast<int>(number);
    return {};
}

// "large,contrast,motion" (any of them, in any order) into the switches; why not, or empty.
std::string setComfortList(const std::string& list, std::vector<ComfortSwitch>& out) {
    for (size_t start = 0; start <= list.size();) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, comma - start);
        if (name == "large") out.push_back(ComfortSwitch::LargeText);
        else if (name == "contrast") out.push_back(ComfortSwitch::HighContrast);
        else if (name == "motion") out.push_back(ComfortSwitch::ReducedMotion);
        else return "--comfort wants a list of large, contrast and motion, not \"" + list + "\"";
        start = comma + 1;
    }
    return {};
}

// One row per flag of the program: its name, the value it takes (empty: none), its help line, and what it sets
// (returning why the value cannot be used, or empty). A new flag is one new row.
struct AppFlag {
    const char* name;
    const char* value;
    const char* help;
    std::string (*apply)(AppFlags& flags, const std::string& value);
};

const AppFlag kAppFlags[] = {
    {"--help", "", "print these options and exit",
     [](AppFlags& f, const std::string&) {
         f.help = true;
         return std::string();
     }},
    {"--dump-prefs", "", "print the preferences store as JSON and exit (writes nothing)",
     [](AppFlags& f, const std::string&) {
         f.dumpPrefs = true;
         return std::string();
     }},
    {"--lang", "NAME", "play in this language (ENGLISH, HINDI, ... GUJARATI)",
     [](AppFlags& f, const std::string& v) {
         const auto& names = StatsManager::kLanguages;
         if (std::find(names.begin(), names.end(), v) == names.end())
             return "unknown language \"" + v +
                    "\" (ENGLISH, HINDI, KANNADA, TELUGU, TAMIL, MALAYALAM, MARATHI, "
                    "BANGLA, ODIA or GUJARATI)";
         f.language = v;
         return std::string();
     }},
    {"--settings", "FILE", "the host's settings file (default: lexavo.conf)",
     [](AppFlags& f, const std::string& v) {
         f.settingsFile = v;
         return v.empty() ? std::string("--settings needs a file name") : std::string();
     }},
    {"--open", "SCREEN", "open menu, countries, map or daily (the daily puzzle's calendar) after the splash",
     [](AppFlags& f, const std::string& v) {
         f.open = v;
         return v == "menu" || v == "countries" || v == "map" || v == "daily"
                    ? std::string()
                    : "--open wants menu, countries, map or daily";
     }},
    {"--daily", "DATE", "the daily puzzle takes this ISO date (2027-01-05) for today",
     [](AppFlags& f, const std::string& v) {
         f.daily = v;
         return DailyDate::parse(v) ? std::string() : "--daily wants an ISO date such as 2027-01-05, not \"" + v + "\"";
     }},
    {"--daily-dump", "", "print the daily puzzle of --lang (and --daily) as one JSON line and exit",
     [](AppFlags& f, const std::string&) {
         f.dailyDump = true;
         return std::string();
     }},
    {"--country", "NAME", "the country the map of --open map shows (its English name)",
     [](AppFlags& f, const std::string& v) {
         f.country = v;
         return v.empty() ? std::string("--country needs a country name") : std::string();
     }},
    {"--popup", "KIND", "open this pop-up (such as POPUP_SETTINGS) over the screen that owns it",
     [](AppFlags& f, const std::string& v) {
         f.popup = PopUpReview::parseKind(v);
         return f.popup == POPUP_NONE ? "--popup needs a pop-up kind such as POPUP_SETTINGS, not \"" + v + "\""
                                      : std::string();
     }},
    {"--card-word", "WORD", "the word the card of --popup POPUP_MEANING_CARD shows (the level's longest answer by default)",
     [](AppFlags&, const std::string& v) {
         PopUpReview::setCardWord(v);
         return v.empty() || v.size() > 64 ? std::string("--card-word needs a word of at most 64 bytes") : std::string();
     }},
    {"--how-to-play", "", "open the settings' how-to card over the main menu",
     [](AppFlags& f, const std::string&) {
         f.popup = POPUP_SETTINGS;
         f.howToPlay = true;
         return std::string();
     }},
    {"--sign-in", "NAME", "sign in to this account first (password in LEXAVO_PASSWORD)",
     [](AppFlags& f, const std::string& v) {
         f.signIn = v;
         return v.empty() ? std::string("--sign-in needs an account name") : std::string();
     }},
    {"--meaning", "WORD", "print the word's meaning card as one JSON line and exit",
     [](AppFlags& f, const std::string& v) {
         f.meaning = v;
         return v.empty() ? std::string("--meaning needs a word") : std::string();
     }},
    {"--say", "WORD", "write the word spoken aloud to --wav FILE and exit",
     [](AppFlags& f, const std::string& v) {
         f.say = v;
         return v.empty() ? std::string("--say needs a word") : std::string();
     }},
    {"--wav", "FILE", "where --say writes",
     [](AppFlags& f, const std::string& v) {
         f.wav = v;
         return v.empty() ? std::string("--wav needs a file name") : std::string();
     }},
    {"--layout", "FILE", "at the --at moment, write every visible label's box and frame as JSON",
     [](AppFlags& f, const std::string& v) {
         f.layoutFile = v;
         return v.empty() ? std::string("--layout needs a file name") : std::string();
     }},
    {"--comfort", "LIST", "turn comfort switches on for the run: large,contrast,motion",
     [](AppFlags& f, const std::string& v) { return setComfortList(v, f.comfort); }},
    {"--level", "K", "open level K of the current country",
     [](AppFlags& f, const std::string& v) { return setWholeNumber("--level", v, f.level); }},
    {"--autoplay", "N", "play N levels through injected touches (at most an hour of play)",
     [](AppFlags& f, const std::string& v) { return setWholeNumber("--autoplay", v, f.autoplay); }},
    // The demo's review options: Autoplay reads them itself.
    {"--hold-drag", "N", "autoplay: hold the N-th word of level one mid-drag",
     [](AppFlags&, const std::string&) { return std::string(); }},
    {"--safe-insets", "TOP,BOTTOM", "autoplay: play inside a phone's safe area (pixels)",
     [](AppFlags&, const std::string&) { return std::string(); }},
    {"--hold-popup", "", "autoplay: hold the first level-complete pop-up",
     [](AppFlags&, const std::string&) { return std::string(); }},
    {"--hold-map", "", "autoplay: hold the level map once done",
     [](AppFlags&, const std::string&) { return std::string(); }},
};
} // namespace

AppFlags parseAppFlags(const std::vector<std::string>& arguments) {
    AppFlags flags;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        const auto row = std::find_if(std::begin(kAppFlags), std::end(kAppFlags),
                                      [&](const AppFlag& candidate) { return flag == candidate.name; });
        if (row == std::end(kAppFlags)) {
            flags.error = "unknown option " + flag;
            return flags;
        }
        const bool takesValue = row->value[0] != '\0';
        if (takesValue && i + 1 >= arguments.size()) {
            flags.error = flag + " needs a value (" + row->value + ")";
            return flags;
        }
        flags.error = row->apply(flags, takesValue ? arguments[++i] : std::string());
        if (!flags.error.empty()) return flags;
    }
    if (!flags.say.empty() && flags.wav.empty()) flags.error = "--say needs --wav FILE";
    return flags;
}

std::string appFlagsHelp() {
    std::string text;
    for (const AppFlag& row : kAppFlags)
        text += engine::DesktopRunner::formatHelpLine(row.name, row.value, row.help);
    return text;
}

bool LexavoApp::applicationDidFinishLaunching() {
    if (!m_flags.daily.empty()) DailyPuzzle::setTodayOverride(DailyDate::parse(m_flags.daily));
    if (!AppDelegate::applicationDidFinishLaunching()) return false;
    // The place map is read now: a country it lacks is a mistake on the command line, told before any play.
    const auto& countries = StatsManager::getInstance()->getCountryList();
    if (!m_flags.country.empty() && std::find(countries.begin(), countries.end(), m_flags.country) == countries.end()) {
        std::string names;
        for (const auto& country : countries)
            names += (names.empty() ? "" : ", ") + country;
        std::fprintf(stderr, "lexavo: no country \"%s\" on the place map (%s)\n", m_flags.country.c_str(),
                     names.c_str());
        m_usageError = true;
        return false;
    }
    // After the first-launch defaults and before the splash reads the language, as if the player had chosen it.
    if (!m_flags.language.empty()) engine::Preferences::getInstance()->setStringForKey("Language", m_flags.language);
    for (const ComfortSwitch which : m_flags.comfort)
        ComfortSettings::setOn(which, true);
    if (!m_flags.layoutFile.empty())
        engine::DesktopRunner::setShotListener([file = m_flags.layoutFile] {
            if (!LayoutReport::write(file)) std::fprintf(stderr, "lexavo: cannot write the layout to %s\n", file.c_str());
        });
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
        // The menu is reviewed as it stands: the day's reward has its own review (--popup POPUP_DAILY_REWARD).
        if (m_flags.open == "menu") prefs->setBoolForKey("FROM_LAUNCH", false);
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
        m_autoplay->setDaily(m_flags.open == "daily");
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
        // The day-complete pop-up closes a daily puzzle: it is reviewed over today's.
        if (m_flags.popup == POPUP_DAILY_COMPLETE) {
            DailyPuzzle::beginPlay(DailyPuzzle::today());
            changeScene(SceneChange::MainMenuToDailyGame, GameScene::create());
            break;
        }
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
    if (m_flags.open == "daily") {
        m_openPending = !m_autoplay && !openDailyCalendar();
        return;
    }
    m_openPending = false;
    if (m_flags.open == "countries") return director->replaceScene(CW_LevelScene::create());
    auto* stats = StatsManager::getInstance();
    const auto& countries = stats->getCountryList();
    if (!m_flags.country.empty() && std::find(countries.begin(), countries.end(), m_flags.country) != countries.end())
        stats->setCurrentCountry(m_flags.country);
    // What the country picker would have recorded for the country the map shows.
    prepareCurrentCountry();
    director->replaceScene(LevelScene::create());
}

bool LexavoApp::openDailyCalendar() {
    PopUpManager* manager = PopUpReview::findManager(SCREEN_MENU);
    // The first launch's pop-ups (language, daily reward) come first; the calendar waits for them to close.
    if (!manager || !manager->canLoadPopUp(POPUP_DAILY_PUZZLE) || manager->getPopUpType() != POPUP_NONE) return false;
    if (auto* menu = dynamic_cast<MenuLayer*>(manager->getParent())) menu->dailyPuzzleBtnCallback(nullptr);
    return manager->getPopUpType() == POPUP_DAILY_PUZZLE;
}
