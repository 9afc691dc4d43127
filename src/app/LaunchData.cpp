/*
 * Prepares stored data at start-up: first-launch defaults, the globals read from preferences, the
 * per-launch flags, the data files and the sound effects. The order of calls matters. Defaults
 * must be written before the globals are read, or a first launch sees an empty language and 0
 * coins instead of ENGLISH and 150, and the language must be read before the translation file is
 * loaded.
 */
#include "app/LaunchData.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/storage/Preferences.h"
#include "goals/AchievementManager.h"
#include "goals/DailyMissionManager.h"
#include "localisation/LanguageTranslator.h"
#include "world/StatsManager.h"

namespace {
engine::Preferences* store() { return engine::Preferences::getInstance(); }
} // namespace

bool writeFirstLaunchDefaults() {
    auto* prefs = store();
    // True means the defaults were written before, so later launches leave the player's coins and
    // settings alone.
    if (prefs->getBoolForKey("isFirstLaunch", false)) return false;
    prefs->setBoolForKey("isFirstLaunch", true);
    prefs->setStringForKey("Language", "ENGLISH");
    prefs->setIntegerForKey("Coins", 150);
    for (const char* key : {"DailyRewardAvailable", "DailyMissionAvailable", "Notification"}) {
        prefs->setBoolForKey(key, true);
    }
    prefs->setIntegerForKey("level", 1);
    prefs->setIntegerForKey("MISSION_DAY", 1);
    prefs->setBoolForKey("TutorialStart", true);
    prefs->setBoolForKey("TutorialHint", false);
    prefs->setBoolForKey("Tutorialshuffle", false);
    prefs->setBoolForKey("TutorialREVEAL", true);
    // These four go through the controller because the sound getters read their switches back
    // through it, not straight from the store.
    auto* controller = GameController::getInstance();
    controller->setBoolForKey("showrate", false);
    controller->setBoolForKey("rate", false);
    controller->setBoolForKey("isSFXEnable", true);
    controller->setBoolForKey("isBGMEnable", true);
    return true;
}

void readLaunchGlobals() {
    auto* prefs = store();
    // The fallbacks apply only when an entry is missing, and they differ from the first-launch
    // values.
    me_Language = prefs->getStringForKey("Language", "");
    me_iCoinCount = prefs->getIntegerForKey("Coins", 0);
    me_bNotification = prefs->getBoolForKey("Notification", false);
    me_bDailyRewardAvailable = prefs->getBoolForKey("DailyRewardAvailable", false);
}

void writePerLaunchEntries() {
    auto* controller = GameController::getInstance();
    for (const char* key : {"isMoreGameLoaded", "isLevelfinishGamesLoaded", "GAME_ENTER", "ExitPromotionAvailable"}) {
        controller->setBoolForKey(key, false);
    }
    store()->setBoolForKey("FROM_LAUNCH", true);
}

void loadLaunchDataFiles() {
    AchievementManager::getInstance()->LoadAchievementJson();
    DailyMissionManager::getInstance()->LoadDailyMissionsJson();
    LanguageTranslator::getInstance()->LoadTranslationFile();
}

void initializeLevelsOnce() {
    if (store()->getBoolForKey("Initialize_levels", false)) return;
    // Set ahead of the unlocking, so any later call returns at the check above.
    store()->setBoolForKey("Initialize_levels", true);
    StatsManager::getInstance()->InitialUnlockedCountryForLanguages();
}

const std::vector<std::string>& splashSoundEffects() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const std::vector<std::string> effects = {
        "Sound/sfx_coin_collect.mp3",      "Sound/sfx_button_click.mp3",  "Sound/sfx_country_unlock.mp3",
        "Sound/sfx_gameplay_enter.mp3",    "Sound/sfx_hint_letter_bonus.mp3", "Sound/sfx_level_complete.mp3",
        "Sound/sfx_refresh_button.mp3",    "Sound/sfx_screen_move.mp3",   "Sound/sfx_correct_word.mp3",
        "Sound/sfx_wrong_word.mp3",        "Sound/sfx_gift_unlock.mp3",
    };
    return effects;
}

void preloadSoundEffects() {
    auto* audio = engine::AudioEngine::getInstance();
    for (const std::string& effect : splashSoundEffects()) audio->preloadEffect(effect);
}
