#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "popups/PopUpTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class GameScene;
class HudLayer;
class MenuLayer;
class PopUp;
namespace engine {
class Node;
class Scene;
class ScrollView;
}

/// The demo: walks the game's real screens through injected touches only, as a player would. It answers the
/// first-launch language question, presses Play on the menu, the country to play on the picker and the current
/// level's button on the map; plays each level by a drag across the wheel tiles of each answer, plus a seeded
/// sprinkle of bonus words, a wrong word and a hint; presses Next on the level complete pop-up, claims the gift
/// boxes on the map and follows the world-unlock pop-up to the picker and on into the next country. Once every
/// place is played it replays them from the map. Prints one line per level. When the ad network has a rewarded
/// video ready it watches one to its end from the free-coins pop-up, and it closes every full-screen ad.
///
/// For review screenshots it also reads: "--hold-drag K" keeps the K-th drag of the first level pressed and stops
/// there; "--hold-popup" never presses Next on the level complete pop-up; "--hold-map" stays on the level map after
/// the last level; "--safe-insets TOP,BOTTOM" (frame pixels) plays inside the safe area of a notched phone. Each
/// hold prints the virtual time it began.
class Autoplay {
public:
    /// Plays `levels` levels; `seed` fixes the sprinkle of extra words and hints.
    Autoplay(int levels, uint32_t seed);

    /// Starts the walk in `language` (the one the first-launch question is answered with).
    void start(const std::string& language);
    /// Drives one frame: advances the gesture in progress or decides the next one.
    void onFrame();
    /// Returns true once every level has been played (or the demo gave up).
    bool isFinished() const { return m_finished; }
    /// Returns 0 when every level was completed, 1 when the demo got stuck.
    int getExitCode() const { return m_exitCode; }
    /// Plays today's daily puzzle from the menu's calendar instead of the journey, then shows the calendar again.
    void setDaily(bool daily) { m_daily = daily; }

private:
    struct Step {
        enum Kind { Began, Moved, Ended, Tap, Wait, Hold } kind;
        engine::Vec2 point;
    };

    void onGameScreen(GameScene* scene);
    void planLevel(GameScene* scene);
    bool planPowerTutorial(HudLayer* hud);
    bool planTutorials(GameScene* scene);
    bool planWord(GameScene* scene, const std::vector<std::string>& letters);
    void planTap(const engine::Vec2& point);
    void pressNext(GameScene* scene);
    void onMenu(engine::Scene* scene);
    void onDailyMenu(MenuLayer* menu);
    void onCountryPicker(engine::Scene* scene);
    void onLevelMap(engine::Scene* scene);
    bool answerPopUp(PopUp* popup, PopUpType type);
    bool answerLanguagePopUp(PopUp* popup);
    bool tapWhenVisible(engine::Node* target, engine::ScrollView* scroll, float coveredAbove = 1e9f);
    void planDrag(engine::ScrollView* scroll, float dy);
    void tapNode(engine::Node* node);
    bool runSteps();
    bool settle();
    void finishLevel();
    void fail(const char* why);
    void readReviewOptions();
    void applySafeInsets(const std::string& insets);
    void hold(const char* what);
    bool answerAdCard(engine::Scene* scene);
    bool watchRewardedVideo(GameScene* scene);

    /// Where the one rewarded video of a run stands.
    enum class VideoStage { None, Opening, Watching, Paying, Done };
    VideoStage m_videoStage = VideoStage::None;
    int m_coinsBeforeVideo = 0;
    uint32_t random();

    int m_levels = 0;
    int m_played = 0;
    uint32_t m_state = 1;
    std::vector<Step> m_steps;
    size_t m_nextStep = 0;
    engine::WeakHandle<GameScene> m_planned;
    bool m_levelDone = false;
    bool m_replan = false;
    std::string m_language;
    int m_position = 0;
    size_t m_answers = 0;
    size_t m_bonus = 0;
    int m_framesOnScreen = 0;
    /// Frames to wait before the next decision (pop-ups opening, lists coming to rest).
    int m_settleFrames = 0;
    engine::Scene* m_lastScene = nullptr;
    int m_hints = 0;
    int m_coinSlots = 0;
    int m_wordsPlanned = 0;
    int m_holdDrag = 0;
    bool m_holdPopUp = false;
    bool m_holdMap = false;
    bool m_holding = false;
    bool m_finished = false;
    bool m_daily = false;
    double m_startTime = 0.0; // virtual time when play started
    int m_exitCode = 0;
};
