#include "popups/PopUpReview.h"

#include "app/GameScene.h"
#include "app/GameStateManager.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/GameLayer.h"
#include "gameplay/HudLayer.h"
#include "goals/BonusWordPopUp.h"
#include "localisation/MeaningCardPopUp.h"
#include "popups/PopUpHost.h"
#include "popups/PopUpManager.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"

#include <utility>

namespace {

struct Kind {
    const char* name;
    PopUpType type;
    eScreenType owner;
};

constexpr Kind kKinds[] = {
    {"POPUP_LANGUAGE", POPUP_LANGUAGE, SCREEN_MENU},
    {"POPUP_SETTINGS", POPUP_SETTINGS, SCREEN_MENU},
    {"POPUP_LEVEL_COMPLETE", POPUP_LEVEL_COMPLETE, SCREEN_GAME},
    {"POPUP_FREE_COINS", POPUP_FREE_COINS, SCREEN_GAME},
    {"POPUP_DAILY_MISSION", POPUP_DAILY_MISSION, SCREEN_MENU},
    {"POPUP_DAILY_REWARD", POPUP_DAILY_REWARD, SCREEN_MENU},
    {"POPUP_EXIT", POPUP_EXIT, SCREEN_MENU},
    {"POPUP_ACHIEVEMENT", POPUP_ACHIEVEMENT, SCREEN_MENU},
    {"POPUP_BONUS_WORD", POPUP_BONUS_WORD, SCREEN_GAME},
    {"POPUP_WORLD_UNLOCK", POPUP_WORLD_UNLOCK, SCREEN_LEVEL_MAP},
    {"POPUP_GIFT_CLAIM", POPUP_GIFT_CLAIM, SCREEN_LEVEL_MAP},
    {"POPUP_REPORT_WORD", POPUP_REPORT_WORD, SCREEN_GAME},
    {"POPUP_UNLOCK_POWER", POPUP_UNLOCK_POWER, SCREEN_GAME},
    {"POPUP_RATE", POPUP_RATE, SCREEN_MENU},
    {"POPUP_GAME_PROMOTION", POPUP_GAME_PROMOTION, SCREEN_MENU},
    {"POPUP_LEADERBOARD", POPUP_LEADERBOARD, SCREEN_MENU},
    {"POPUP_FACEBOOK_INFO", POPUP_FACEBOOK_INFO, SCREEN_MENU},
    {"POPUP_SIGN_IN", POPUP_SIGN_IN, SCREEN_MENU},
    {"POPUP_MEANING_CARD", POPUP_MEANING_CARD, SCREEN_GAME},
    {"POPUP_DAILY_PUZZLE", POPUP_DAILY_PUZZLE, SCREEN_MENU},
    {"POPUP_DAILY_COMPLETE", POPUP_DAILY_COMPLETE, SCREEN_GAME},
};

PopUpManager* findIn(engine::Node* node, eScreenType screen) {
    if (!node) return nullptr;
    if (auto* manager = dynamic_cast<PopUpManager*>(node); manager && manager->getScreenType() == screen) return manager;
    for (engine::Node* child : node->getChildren())
        if (PopUpManager* found = findIn(child, screen)) return found;
    return nullptr;
}

AnswerGrid* runningGrid() {
    auto* director = engine::Director::getInstanceIfExists();
    auto* scene = director ? dynamic_cast<GameScene*>(director->getRunningScene()) : nullptr;
    return scene && scene->getGameLayer() ? scene->getGameLayer()->getAnswerGrid() : nullptr;
}

HudLayer* runningHud() {
    auto* director = engine::Director::getInstanceIfExists();
    auto* scene = director ? dynamic_cast<GameScene*>(director->getRunningScene()) : nullptr;
    return scene ? scene->getHudLayer() : nullptr;
}

std::string longestAnswer() {
    AnswerGrid* grid = runningGrid();
    if (!grid || grid->getAnswerStrings().empty()) return {};
    return grid->getAnswerStrings().back();
}

// A few of the level's bonus words, as if the player had found them.
std::vector<std::string> someBonusWords() {
    AnswerGrid* grid = runningGrid();
    if (!grid) return {};
    const std::vector<std::string>& bonus = grid->getBonusStrings();
    return {bonus.begin(), bonus.begin() + long(std::min<size_t>(bonus.size(), 3))};
}

} // namespace

PopUpType PopUpReview::parseKind(const std::string& name) {
    for (const Kind& kind : kKinds)
        if (name == kind.name) return kind.type;
    return POPUP_NONE;
}

eScreenType PopUpReview::getOwnerScreen(PopUpType type) {
    for (const Kind& kind : kKinds)
        if (type == kind.type) return kind.owner;
    return SCREEN_MENU;
}

PopUpManager* PopUpReview::findManager(eScreenType screen) {
    auto* director = engine::Director::getInstanceIfExists();
    return director ? findIn(director->getRunningScene(), screen) : nullptr;
}

std::string PopUpReview::s_cardWord;

void PopUpReview::setCardWord(const std::string& word) { s_cardWord = word; }

bool PopUpReview::openOnRunningScene(PopUpType type, eScreenType screen) {
    PopUpManager* manager = findManager(screen);
    if (!manager || !manager->canLoadPopUp(type)) return false;
    // The level's end opens its pop-up: the counts advance first, as a solved level's do.
    if (type == POPUP_LEVEL_COMPLETE) {
        if (HudLayer* hud = runningHud()) {
            hud->onLevelCompleted();
            return true;
        }
    }
    if (PopUpHost* host = manager->getHost()) host->setEnableButtons(false);
    if (screen == SCREEN_GAME) GameStateManager::getInstance()->SetGameState(GAME_STATE_PAUSED);
    // The card shows the level's longest answer, as if the player had tapped it, or the word asked for.
    if (type == POPUP_MEANING_CARD) MeaningCardPopUp::setWord(s_cardWord.empty() ? longestAnswer() : s_cardWord);
    if (type == POPUP_BONUS_WORD) BonusWordPopUp::setFoundWords(someBonusWords());
    manager->LoadPopUp(type);
    return manager->getPopUpType() == type;
}
