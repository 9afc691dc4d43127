/*
 * Builds a playable game screen for the tests and drives it as a player would, through injected
 * touches. SetUp fixes the screen size, the place, the random source and the observers; a test
 * then writes its word list, opens a level and drags or taps. Each injected touch is followed by
 * one frame, so its effects can be read at once. The accessors go through the scene, which is null
 * until openLevel has run, so wheel, grid and HUD helpers must come after it.
 */
#include "GameScreenFixture.h"

#include "app/GameScene.h"
#include "app/Globals.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/AnswerLetterTile.h"
#include "gameplay/AnswerWord.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GoalReports.h"
#include "gameplay/HudLayer.h"
#include "gameplay/OptionGrid.h"
#include "gameplay/OptionLetterTile.h"
#include "gameplay/ShufflingClass.h"
#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManagerInstance.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <fstream>

void GameScreenFixture::SetUp() {
    InterfaceManagerInstance::getInstance()->setInterfaceManager(&m_host);
    m_assets = env.dataDir() / "assets";
    std::filesystem::create_directories(m_assets / "Data");
    engine::FileUtils::getInstance()->addSearchPath(m_assets.string(), true);
    engine::Director* director = engine::Director::getInstance();
    // The frame size and the design resolution come first because the safe area read below depends
    // on both.
    director->setFrameSize({1080, 1920});
    director->setDesignResolutionSize(768, 1136, engine::ResolutionPolicy::NoBorder);
    const engine::Rect safe = director->getSafeAreaRect();
    // The tighter direction decides the scale. A safe area of 639 by 1136 units gives 639 / 720 =
    // 0.8875 and 1136 / 1280 = 0.8875, so here both agree.
    m_fScale = std::min(safe.size.width / 720.0f, safe.size.height / 1280.0f);
    StatsManager* stats = StatsManager::getInstance();
    stats->setcurrentCountryindex(0);
    stats->setplayedCountriesArray({});
    stats->setCurrentCountry("America");
    stats->setCurrentState("Alaska");
    stats->setLocations("", "Alaska", "Hawaii");
    uint32_t seed = 12345;
    // The lambda owns a copy of the seed, so each SetUp restarts the same sequence and shuffles
    // are repeatable. The arithmetic wraps at 32 bits: the first value is 3554416254.
    ShufflingClass::getInstance()->setRandomSource([seed]() mutable { return seed = seed * 1103515245u + 12345u; });
    setGoalReportObserver([this](const std::string& tag, GoalTarget) { m_goalTags.push_back(tag); });
}

// The observer captures this fixture, so it is cleared before the fixture goes away. The random
// source is reset too, so that the fixed sequence does not reach later tests.
void GameScreenFixture::TearDown() {
    setGoalReportObserver({});
    ShufflingClass::getInstance()->setRandomSource({});
    engine::Director::destroyInstance();
}

// Opening the stream truncates the file, so a second call replaces the list. The temporary stream
// closes at the end of the statement, and the text is on disk before a level is opened.
void GameScreenFixture::writeWordList(const std::string& text, const std::string& file) {
    std::ofstream(m_assets / "Data" / file) << text;
}

// The coin count lives both in a global and in the preferences, so both are set, before the scene
// is created. A failed assertion here leaves this helper but does not stop the calling test.
void GameScreenFixture::openLevel(int index, int coins) {
    engine::Preferences::getInstance()->setIntegerForKey("CurrLevel", index);
    me_iCoinCount = coins;
    engine::Preferences::getInstance()->setIntegerForKey("Coins", coins);
    m_scene = GameScene::create();
    ASSERT_NE(m_scene, nullptr);
    engine::Director::getInstance()->runWithScene(m_scene);
    advance(0.1);
}

GameLayer* GameScreenFixture::layer() const { return m_scene->getGameLayer(); }
HudLayer* GameScreenFixture::hud() const { return m_scene->getHudLayer(); }
OptionGrid* GameScreenFixture::wheel() const { return layer()->getOptionGrid(); }
AnswerGrid* GameScreenFixture::grid() const { return layer()->getAnswerGrid(); }

// The position is used as a touch point without conversion, which relies on the wheel's parent
// space matching design units. The index is not checked.
engine::Vec2 GameScreenFixture::tileCentre(int index) const {
    return wheel()->getOptionTileArray()[size_t(index)]->getLetterSprite()->getPosition();
}

// Needs at least one point. Each point gets its own frame, so the game handles the moves one by
// one, and the touch stays down until release is called.
void GameScreenFixture::touchPath(const std::vector<engine::Vec2>& points) {
    engine::Director* director = engine::Director::getInstance();
    director->injectTouch(engine::TouchPhase::Began, 0, points.front());
    director->step(1.0f / 60);
    moveThrough(std::vector<engine::Vec2>(points.begin() + 1, points.end()));
}

void GameScreenFixture::moveThrough(const std::vector<engine::Vec2>& points) {
    engine::Director* director = engine::Director::getInstance();
    for (const engine::Vec2& point : points) {
        director->injectTouch(engine::TouchPhase::Moved, 0, point);
        director->step(1.0f / 60);
    }
}

void GameScreenFixture::release(const engine::Vec2& point) {
    engine::Director::getInstance()->injectTouch(engine::TouchPhase::Ended, 0, point);
    engine::Director::getInstance()->step(1.0f / 60);
}

// Needs at least one tile. Tiles 0 and 1 give five points: tile 0, tile 0 plus (2, 2), the centre,
// tile 1, tile 1 plus (2, 2). The small nudge adds a move on each tile, including the first, which
// otherwise gets just the touch-down.
void GameScreenFixture::drag(const std::vector<int>& tiles) {
    // Through the wheel's centre between letters, so the path never crosses a third tile.
    std::vector<engine::Vec2> points;
    const engine::Vec2 centre = wheel()->getWheelCentre();
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (i) points.push_back(centre);
        points.push_back(tileCentre(tiles[i]));
        points.push_back(tileCentre(tiles[i]) + engine::Vec2(2, 2));
    }
    touchPath(points);
    release(points.back());
}

void GameScreenFixture::dragWord(const std::vector<std::string>& letters) {
    std::vector<int> tiles;
    const auto& all = wheel()->getOptionTileArray();
    for (const std::string& letter : letters) {
        for (size_t i = 0; i < all.size(); ++i) {
            // A tile already taken is passed over, so a repeated letter such as S,S uses two
            // different tiles. A letter with no free tile adds nothing, and the size check below
            // then fails before any touch is sent.
            if (all[i]->getLetter() == letter && std::find(tiles.begin(), tiles.end(), int(i)) == tiles.end()) {
                tiles.push_back(int(i));
                break;
            }
        }
    }
    ASSERT_EQ(tiles.size(), letters.size());
    drag(tiles);
}

void GameScreenFixture::tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    // A node's position is relative to its parent, so the parent does the conversion to world
    // space.
    const engine::Vec2 point = node->getParent()->convertToWorldSpace(node->getPosition());
    engine::Director::getInstance()->injectTap(point);
    engine::Director::getInstance()->step(1.0f / 60);
}

std::string GameScreenFixture::toastText() const {
    engine::Label* label = hud()->gettoastLbl();
    return label ? label->getString() : std::string();
}

std::string GameScreenFixture::toastFor(const std::string& tag) {
    return LanguageTranslator::getInstance()->getTranslatorStringWithTag(tag);
}

// One entry per slot: a two-letter row with just its first letter revealed reads "A.". The row
// number is not checked.
std::string GameScreenFixture::rowText(int row) const {
    std::string text;
    for (AnswerLetterTile* tile : grid()->getAnswerWordArray()[size_t(row)]->getLetterTiles()) {
        text += tile->HasContain() ? tile->getLetter() : ".";
    }
    return text;
}
