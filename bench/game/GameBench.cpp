// The game screen's costs: building it for a late level (both reads of the word list included), judging one
// released word, and one update-only frame while a finger drags across the wheel. Run with the null renderer.
#include "app/GameScene.h"
#include "app/Globals.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/GameLayer.h"
#include "gameplay/HudLayer.h"
#include "gameplay/OptionGrid.h"
#include "gameplay/OptionLetterTile.h"
#include "world/StatsManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

// One data directory and store for the whole run; level 150 of the English sequence in America.
void setUpWorld() {
    static bool done = false;
    if (done) return;
    done = true;
    const auto root = std::filesystem::temp_directory_path() / ("lexavo-game-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    engine::FileUtils::getInstance()->setAssetRoot(LEXAVO_ASSET_DIR);
    engine::FileUtils::getInstance()->setWritablePath(root.string());
    engine::Preferences::getInstance()->openAt((root / engine::Preferences::FILE_NAME).string());
    engine::AudioEngine::setSilent(true);
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize({1080, 1920});
    director->setDesignResolutionSize(768, 1136, engine::ResolutionPolicy::NoBorder);
    const engine::Rect safe = director->getSafeAreaRect();
    m_fScale = std::min(safe.size.width / 720.0f, safe.size.height / 1280.0f);
    me_Language = "ENGLISH";
    me_iCoinCount = 1000;
    StatsManager::getInstance()->LoadLevelMapData();
    StatsManager::getInstance()->setCurrentCountry("America");
    StatsManager::getInstance()->setCurrentState("New York");
    engine::Preferences::getInstance()->setIntegerForKey("CurrLevel", 149);
}

GameScene* openScreen() {
    GameScene* scene = GameScene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->step(1.0f / 60);
    return scene;
}

void BM_BuildGameScreenLevel150(benchmark::State& state) {
    setUpWorld();
    for (auto _ : state) {
        GameScene* scene = GameScene::create();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        scene->retain();
        engine::Director::getInstance()->step(1.0f / 60); // drains the pool
        scene->cleanup(); // stops the actions it started, as leaving a screen does
        scene->release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildGameScreenLevel150)->Unit(benchmark::kMillisecond);

void BM_JudgeReleasedWord(benchmark::State& state) {
    setUpWorld();
    GameScene* scene = openScreen();
    AnswerGrid* grid = scene->getGameLayer()->getAnswerGrid();
    // A bonus word found before: the grid looks it up among answers and bonus words, flashes and toasts.
    const std::vector<std::string>& bonus = grid->getBonusStrings();
    std::vector<std::string> letters;
    if (!bonus.empty()) {
        for (const char c : bonus.front()) letters.emplace_back(1, c);
        grid->recieveLetterFromOption(letters);
    } else {
        letters = {"Q", "Z"};
    }
    state.counters["actions"] = double(engine::Director::getInstance()->getActionManager()->getNumberOfRunningActions());
    state.counters["listeners"] = double(engine::Director::getInstance()->getEventDispatcher()->getListeners().size());
    int n = 0;
    for (auto _ : state) {
        grid->recieveLetterFromOption(letters);
        if (++n % 256 == 0) {
            state.PauseTiming();
            engine::Director::getInstance()->step(1.0f / 60);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_JudgeReleasedWord)->Unit(benchmark::kMicrosecond);

void BM_DragFrame(benchmark::State& state) {
    setUpWorld();
    GameScene* scene = openScreen();
    OptionGrid* wheel = scene->getGameLayer()->getOptionGrid();
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 first = wheel->getOptionTileArray().front()->getLetterSprite()->getPosition();
    const engine::Vec2 centre = wheel->getWheelCentre();
    director->injectTouch(engine::TouchPhase::Began, 0, first);
    director->step(1.0f / 60);
    director->injectTouch(engine::TouchPhase::Moved, 0, first);
    director->step(1.0f / 60);
    bool flip = false;
    for (auto _ : state) {
        // The finger moves between two points off the tiles: the rubber band follows it every frame.
        flip = !flip;
        director->injectTouch(engine::TouchPhase::Moved, 0, centre + engine::Vec2(flip ? 10.0f : -10.0f, 5.0f));
        director->step(1.0f / 60);
    }
    director->injectTouch(engine::TouchPhase::Ended, 0, centre);
    director->step(1.0f / 60);
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
