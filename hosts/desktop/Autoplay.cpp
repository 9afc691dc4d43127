#include "Autoplay.h"

#include "app/AppDelegate.h"
#include "app/GameScene.h"
#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "app/CW_LevelScene.h"
#include "app/LevelScene.h"
#include "app/MainMenuScene.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/GameLayer.h"
#include "gameplay/HudLayer.h"
#include "gameplay/LevelManager.h"
#include "gameplay/OptionGrid.h"
#include "gameplay/OptionLetterTile.h"
#include "goals/DailyPuzzle.h"
#include "popups/PopUp.h"
#include "popups/PopUpManager.h"
#include "popups/TutorialManager.h"
#include "world/LevelOpener.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// Virtual seconds a level may take before the demo reports that it is stuck.
constexpr int kMaxFramesPerScreen = 60 * 180;
// A demo run plays at most an hour of virtual time, however many levels were asked for.
constexpr double kMaxPlaySeconds = 3600.0;

engine::Vec2 worldPosition(engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The pop-up's Next button: its enabled, visible item of tag 1 (the video button stays disabled without videos).
engine::MenuItem* findNextButton(engine::Node* node) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        if (item->getTag() == 1 && item->isEnabled() && item->isVisible()) return item;
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::MenuItem* found = findNextButton(child)) return found;
    }
    return nullptr;
}
long residentKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    }
    std::fclose(status);
    return kb;
}
} // namespace

Autoplay::Autoplay(int levels, uint32_t seed) : m_levels(levels), m_state(seed ? seed : 1) {}

uint32_t Autoplay::random() {
    m_state = m_state * 1664525u + 1013904223u;
    return m_state >> 8;
}

void Autoplay::start(const std::string& language) {
    // Headless without a screenshot nobody looks at the frames: draw them through the null renderer.
    const engine::RunnerOptions& options = engine::DesktopRunner::getOptions();
    if (options.headless && options.screenshot.empty()) engine::Director::getInstance()->setRenderer(nullptr);
    readReviewOptions();
    m_language = language.empty() ? me_Language : language;
    m_startTime = engine::Director::getInstance()->getTotalTime();
}

void Autoplay::readReviewOptions() {
    m_holdDrag = std::atoi(engine::DesktopRunner::getAppArgument("--hold-drag").c_str());
    const auto& arguments = engine::DesktopRunner::getOptions().appArguments;
    m_holdPopUp = std::find(arguments.begin(), arguments.end(), "--hold-popup") != arguments.end();
    m_holdMap = std::find(arguments.begin(), arguments.end(), "--hold-map") != arguments.end();
    const std::string insets = engine::DesktopRunner::getAppArgument("--safe-insets");
    if (!insets.empty()) applySafeInsets(insets);
}

void Autoplay::applySafeInsets(const std::string& insets) {
    float top = 0, bottom = 0;
    if (std::sscanf(insets.c_str(), "%f,%f", &top, &bottom) != 2 || top < 0 || bottom < 0) {
        std::fprintf(stderr, "autoplay: --safe-insets wants TOP,BOTTOM in pixels\n");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setFrameInsets(engine::EdgeInsets{top, 0.0f, bottom, 0.0f});
    const engine::Rect safe = director->getSafeAreaRect();
    // The design scale follows the safe area, as it would have at launch on such a phone.
    m_fScale = AppDelegate::designScale(safe.size);
}

void Autoplay::hold(const char* what) {
    if (m_holding) return;
    m_holding = true;
    std::printf("\nautoplay: holding %s at %.2f s\n", what, engine::Director::getInstance()->getTotalTime());
    std::fflush(stdout);
}

void Autoplay::fail(const char* why) {
    std::printf("\nautoplay: stopped after %d of %d levels: %s\n", m_played, m_levels, why);
    std::fflush(stdout);
    m_exitCode = 1;
    m_finished = true;
    // Every preference is already stored; leave at once so callers see the failure in the exit status.
    std::_Exit(m_exitCode);
}

void Autoplay::onFrame() {
    if (m_finished || m_holding) return;
    engine::Director* director = engine::Director::getInstance();
    if (director->getTotalTime() - m_startTime > kMaxPlaySeconds) {
        std::printf("\nautoplay done: an hour of play is the most a run plays; %d of %d levels played\n", m_played,
                    m_levels);
        std::fflush(stdout);
        m_finished = true;
        director->end();
        return;
    }
    if (director->isInTransition()) return;
    engine::Scene* running = director->getRunningScene();
    if (running != m_lastScene) {
        m_lastScene = running;
        m_framesOnScreen = 0;
        m_steps.clear();
        m_nextStep = 0;
        // Let the new screen settle: its entry bookkeeping opens pop-ups a moment later.
        m_settleFrames = 90;
    }
    if (++m_framesOnScreen > kMaxFramesPerScreen) return fail("no progress on this screen");
    if (answerAdCard(running)) return;
    if (auto* game = dynamic_cast<GameScene*>(running)) return onGameScreen(game);
    if (dynamic_cast<MainMenuScene*>(running)) return onMenu(running);
    if (dynamic_cast<CW_LevelScene*>(running)) return onCountryPicker(running);
    if (dynamic_cast<LevelScene*>(running)) onLevelMap(running);
}

void Autoplay::onGameScreen(GameScene* scene) {
    if (watchRewardedVideo(scene)) return;
    if (m_planned.get() != scene) {
        // A power-up tutorial holds play until its button is used, which is what the demo then does.
        TutorialManager* tutorial = scene->getHudLayer()->getTutorialManager();
        const bool tutorialShown = tutorial && tutorial->isShowing();
        if (!tutorialShown && GameStateManager::getInstance()->getGameState() != GAME_STATE_PLAYING) return;
        m_framesOnScreen = 0;
        m_planned = scene;
        planLevel(scene);
    }
    if (runSteps()) return;
    if (m_replan) {
        m_replan = false;
        m_planned.reset();
        return;
    }
    AnswerGrid* grid = scene->getGameLayer()->getAnswerGrid();
    if (!m_levelDone && grid->didAllGridsFill()) {
        m_levelDone = true;
        m_bonus = grid->getFoundBonusWords().size();
    }
    PopUpManager* popups = scene->getHudLayer()->getPopUpManager();
    const PopUpType shown = popups->getPopUpType();
    if (m_levelDone && (shown == POPUP_LEVEL_COMPLETE || shown == POPUP_DAILY_COMPLETE)) {
        if (m_holdPopUp) return hold("the level complete pop-up");
        pressNext(scene);
    } else if (!m_levelDone && GameStateManager::getInstance()->getGameState() == GAME_STATE_PLAYING) {
        // Something did not take (a word impossible on this wheel): ask for hints until the rows are full.
        if (me_iCoinCount < HudLayer::kHintCost) return fail("a word cannot be formed and no coins are left for hints");
        ++m_hints;
        planTap(worldPosition(scene->getHudLayer()->gethintButton()));
    }
}

void Autoplay::pressNext(GameScene* scene) {
    PopUp* popup = scene->getHudLayer()->getPopUpManager()->getPopUp();
    if (!popup) return;
    if (engine::MenuItem* next = findNextButton(popup)) {
        planTap(worldPosition(next));
        // Give the coin flight time before tapping again.
        for (int i = 0; i < 90; ++i)
            m_steps.push_back({Step::Wait, {}});
    }
}

void Autoplay::planTap(const engine::Vec2& point) {
    m_steps.push_back({Step::Tap, point});
}

bool Autoplay::planWord(GameScene* scene, const std::vector<std::string>& letters) {
    OptionGrid* wheel = scene->getGameLayer()->getOptionGrid();
    const auto& tiles = wheel->getOptionTileArray();
    std::vector<OptionLetterTile*> chosen;
    for (const std::string& letter : letters) {
        auto it = std::find_if(tiles.begin(), tiles.end(), [&](OptionLetterTile* tile) {
            return tile->getLetter() == letter && std::find(chosen.begin(), chosen.end(), tile) == chosen.end();
        });
        if (it == tiles.end()) return false;
        chosen.push_back(*it);
    }
    const bool holdThisOne = m_played == 0 && ++m_wordsPlanned == m_holdDrag;
    // From tile to tile through the wheel's centre, so the finger never crosses a third tile.
    const engine::Vec2 centre = wheel->getWheelCentre();
    for (size_t i = 0; i < chosen.size(); ++i) {
        const engine::Vec2 at = chosen[i]->getLetterSprite()->getPosition();
        if (i == 0)
            m_steps.push_back({Step::Began, at});
        else {
            m_steps.push_back({Step::Moved, centre + (at - centre) * 0.3f});
            m_steps.push_back({Step::Moved, centre + (at - centre) * 0.7f});
            m_steps.push_back({Step::Moved, at});
        }
        m_steps.push_back({Step::Moved, at + engine::Vec2(3, 3)});
        m_steps.push_back({Step::Moved, centre + (at - centre) * 0.7f});
    }
    if (holdThisOne) {
        // The finger rests between the last letter and the centre, so the line to it shows.
        const engine::Vec2 last = chosen.back()->getLetterSprite()->getPosition();
        m_steps.push_back({Step::Moved, centre + (last - centre) * 0.3f});
        m_steps.push_back({Step::Hold, {}});
        return true;
    }
    m_steps.push_back({Step::Ended, centre});
    m_steps.push_back({Step::Wait, {}});
    return true;
}

void Autoplay::planLevel(GameScene* scene) {
    m_steps.clear();
    m_nextStep = 0;
    m_levelDone = false;
    LevelManager* level = scene->getGameLayer()->getLevelManager();
    HudLayer* hud = scene->getHudLayer();
    m_position = level->getLevelIndex();
    m_answers = level->getWordsArray().size();
    m_bonus = 0;
    if (!level->isLevelLoaded()) return fail("the level has no playable entry");
    if (planPowerTutorial(hud)) return;
    AnswerGrid* grid = scene->getGameLayer()->getAnswerGrid();
    if (grid->getCoinWordIndex() >= 0) {
        m_coinSlots +=
            int(LevelManager::splitPieces(level->getWordsArray()[size_t(grid->getCoinWordIndex())], ',').size());
    }

    if (planTutorials(scene)) return;
    // A few bonus words, at most two, picked by the seed.
    int bonusWords = 0;
    for (const std::string& word : level->getBonusArray()) {
        if (bonusWords < 2 && random() % 4 == 0 && planWord(scene, LevelManager::splitPieces(word, ','))) ++bonusWords;
    }
    // Now and then a wrong word: two tiles that spell nothing of the level.
    const auto& tiles = scene->getGameLayer()->getOptionGrid()->getOptionTileArray();
    const auto& answers = scene->getGameLayer()->getAnswerGrid()->getAnswerStrings();
    const auto& bonus = scene->getGameLayer()->getAnswerGrid()->getBonusStrings();
    if (tiles.size() >= 2 && random() % 3 == 0) {
        for (size_t a = 0; a < tiles.size(); ++a) {
            const size_t b = (a + 1) % tiles.size();
            const std::string word = tiles[a]->getLetter() + tiles[b]->getLetter();
            if (std::find(answers.begin(), answers.end(), word) != answers.end()) continue;
            if (std::find(bonus.begin(), bonus.end(), word) != bonus.end()) continue;
            planWord(scene, {tiles[a]->getLetter(), tiles[b]->getLetter()});
            break;
        }
    }
    // And sometimes a paid hint.
    if (me_iCoinCount >= 2 * HudLayer::kHintCost && random() % 3 == 0 && hud->gethintButton()) {
        ++m_hints;
        planTap(worldPosition(hud->gethintButton()));
        m_steps.push_back({Step::Wait, {}});
    }
    for (const std::string& answer : level->getWordsArray())
        planWord(scene, LevelManager::splitPieces(answer, ','));
}

bool Autoplay::planPowerTutorial(HudLayer* hud) {
    TutorialManager* tutorial = hud->getTutorialManager();
    if (tutorial && tutorial->isShowing()) {
        // The pointed-at button is the one named "Free"; it costs nothing, so it is not counted as a paid hint.
        for (engine::MenuItemSprite* button : {hud->gethintButton(), hud->getshuffleButton(), hud->getrevealButton()}) {
            if (!button || button->getName() != "Free") continue;
            planTap(worldPosition(button));
            for (int i = 0; i < 45; ++i)
                m_steps.push_back({Step::Wait, {}});
            // A shuffle moves the tiles: the words are planned once the tutorial is over.
            m_replan = true;
            return true;
        }
    }
    return false;
}

bool Autoplay::planTutorials(GameScene* scene) {
    // The daily puzzle never runs the first level's lesson.
    if (!engine::Preferences::getInstance()->getBoolForKey("TutorialStart", false) || DailyPuzzle::isPlaying())
        return false;
    // The first level teaches its first answer, then (after a pause) its last one; only their letters respond.
    const std::vector<std::string>& words = scene->getGameLayer()->getLevelManager()->getWordsArray();
    if (words.empty()) return true;
    planWord(scene, LevelManager::splitPieces(words.front(), ','));
    for (int i = 0; i < 60; ++i)
        m_steps.push_back({Step::Wait, {}});
    for (size_t i = words.size(); i-- > 1;)
        planWord(scene, LevelManager::splitPieces(words[i], ','));
    return true;
}

void Autoplay::finishLevel() {
    m_levelDone = false;
    ++m_played;
    std::printf("\nautoplay %s level %d answers %zu bonus %zu coins %d", me_Language.c_str(), m_position + 1, m_answers,
                m_bonus, me_iCoinCount);
    // The memory benchmark asks for the resident size after each level.
    if (std::getenv("LEXAVO_AUTOPLAY_RSS")) std::printf(" rss_kb %ld", residentKilobytes());
    std::printf("\n");
    std::fflush(stdout);
    if (m_played >= m_levels && !m_daily) {
        std::printf("\nautoplay done: levels %d hints %d coinslots %d coins %d\n", m_played, m_hints, m_coinSlots,
                    me_iCoinCount);
        std::fflush(stdout);
        if (m_holdMap) return hold("the level map");
        m_finished = true;
        engine::Director::getInstance()->end();
    }
}
