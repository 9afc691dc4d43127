/*
 * Starts a level on screen: its data is stored first, and only if that succeeds do the click sound
 * and the scene change follow. The next-level and command-line starts each settle on a level and
 * end in openLevel.
 */
#include "world/LevelOpener.h"

#include "app/GameController.h"
#include "app/GameScene.h"
#include "app/Globals.h"
#include "app/SceneFlow.h"
#include "localisation/LanguageTranslator.h"
#include "world/StatsManager.h"

#include <algorithm>

bool openLevel(int levelNumber) {
    if (!storeLevelOpening(levelNumber)) return false;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    changeScene(SceneChange::LevelMapToGame, GameScene::create());
    return true;
}

bool openNextLevel() {
    const int level = prepareNextLevel();
    return level > 0 && openLevel(level);
}

bool openLevelFromCommandLine(const std::string& language, int levelNumber) {
    const auto& names = StatsManager::kLanguages;
    if (levelNumber < 1 || std::find(names.begin(), names.end(), language) == names.end()) return false;
    if (me_Language != language) {
        me_Language = language;
        LanguageTranslator::getInstance()->LoadTranslationFile();
    }
    // The current country is stored per language, so me_Language has to be set before this call.
    prepareCurrentCountry();
    return openLevel(levelNumber);
}
