#pragma once

#include "AppTestEnv.h"

#include "engine/base/Types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class AnswerGrid;
class GameLayer;
class GameScene;
class HudLayer;
class OptionGrid;

/// A host that also records analytics: "event:NAME" and "args:NAME,key1,value1,key2,value2".
class AnalyticsHost : public RecordingHost {
public:
    void PostFirebaseAnalyticsEvent(const std::string& event, const std::string& key1, const std::string& value1,
                                    const std::string& key2, const std::string& value2) override {
        calls.push_back("event:" + event);
        calls.push_back("args:" + event + "," + key1 + "," + value1 + "," + key2 + "," + value2);
    }
};

/// A game screen on a phone-sized frame, opened on a small word list of the test's own, driven by injected touches
/// and keys on the virtual clock.
class GameScreenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes the English word list of the test (JSON text).
    void writeWordList(const std::string& text, const std::string& file = "English_Data.json");
    /// Opens the game screen on level `index` of the current country with `coins` coins.
    void openLevel(int index = 0, int coins = 150);

    /// Drags across the wheel tiles `tiles` (indexes into the wheel) and releases, through injected touches.
    void drag(const std::vector<int>& tiles);
    /// Drags across the tiles that spell `letters` (each tile used once) and releases.
    void dragWord(const std::vector<std::string>& letters);
    /// Touches the first point (design units) and moves to the others, without releasing.
    void touchPath(const std::vector<engine::Vec2>& points);
    /// Moves the touch in progress through `points`.
    void moveThrough(const std::vector<engine::Vec2>& points);
    /// Releases the touch at `point`.
    void release(const engine::Vec2& point);
    /// Taps the node's centre (a button) through the touch path.
    void tap(engine::Node* node);
    /// Runs frames for `seconds` of virtual time.
    static void advance(double seconds) { AppTestEnv::advance(seconds); }

    /// Returns the centre of wheel tile `index` in design units.
    engine::Vec2 tileCentre(int index) const;
    /// Returns the toast text on show, empty when none.
    std::string toastText() const;
    /// Returns the text the toast `tag` shows.
    static std::string toastFor(const std::string& tag);
    /// Returns the letters shown in row `row` of the grid ("." for an empty slot).
    std::string rowText(int row) const;

    GameLayer* layer() const;
    HudLayer* hud() const;
    OptionGrid* wheel() const;
    AnswerGrid* grid() const;

    AppTestEnv env;
    AnalyticsHost m_host;
    GameScene* m_scene = nullptr;
    std::filesystem::path m_assets;
    std::vector<std::string> m_goalTags;
};
