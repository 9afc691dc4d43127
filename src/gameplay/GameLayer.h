#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
class Touch;
class Event;
class EventListenerCustom;
} // namespace engine
class AnswerGrid;
class HudLayer;
class LevelManager;
class OptionGrid;

/// The game screen's play field: background, place picture and name, the wheel, the answer grid and the level
/// loader; it receives the touches and passes them to the wheel while playing.
class GameLayer : public engine::Layer {
public:
    /// Returns a new autoreleased play field with the opened level loaded.
    static GameLayer* create();
    bool init() override;
    ~GameLayer() override;

    /// Tutorial hook: removes the tutorial node and re-enables the HUD buttons.
    void removeTutorial();
    /// Shows the first-level tutorial step named by "firstTutNum" over the play field.
    void checkforFirstLevelTutorial();
    /// A correct word while the first-level tutorial runs: the wheel ends the step.
    void checkforTutorialRemove();

    /// Returns a label of `tag`'s text in the current language's font.
    engine::Label* createLabelBasedOnLang(const std::string& tag, float fontSize);

    /// Returns the wheel.
    OptionGrid* getOptionGrid() const { return m_pOptionGrid; }
    /// Returns the answer grid.
    AnswerGrid* getAnswerGrid() const { return m_pAnswerGrid; }
    /// Returns the level loader.
    LevelManager* getLevelManager() const { return m_pLevelManager; }
    /// Returns the HUD (null until linked).
    HudLayer* getHudLayer() const { return m_pHudLayer; }
    /// Links the HUD.
    void setHudLayer(HudLayer* hud) { m_pHudLayer = hud; }
    /// Returns the background.
    engine::Sprite* getgameBg() const { return m_pGameBg; }
    /// Returns the place picture (null when no picture could be made).
    engine::Sprite* getplaceBg() const { return m_pPlaceBg; }
    /// Returns the place name label.
    engine::Label* getplaceLbl() const { return m_pPlaceLbl; }
    /// Returns the dark plate under the place name (null before the name is placed).
    engine::Sprite* getPlacePlate() const { return m_pPlacePlate; }
    /// Returns the invisible frame that positions the answer grid.
    engine::Sprite* getAnswersBg() const { return m_pAnswersBg; }
    /// Returns the part of the answers frame the rows may use: inside the place picture, below the place name.
    engine::Rect getAnswerRowsBox() const;
    /// Returns the text of the first-level tutorial (null when none shows).
    engine::Label* getwordslbl() const { return m_pWordsLbl; }
    /// Returns the tutorial node.
    engine::Node* getTutorNode() const { return m_pTutorNode; }
    /// Sets the tutorial node.
    void setTutorNode(engine::Node* node) { m_pTutorNode = node; }
    /// Returns the tutorial box.
    engine::Sprite* gettutorBox() const { return m_pTutorBox; }
    /// Returns the last touch position (layer space).
    const engine::Vec2& getLastTouch() const { return m_LastTouch; }

protected:
    GameLayer() = default;

private:
    void registerTouches();
    void createBackground();
    void createPlace();
    void addPlacePlate();
    void fitPlacePicture(const engine::Rect& frame);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    /// Opens the meaning card when `point` taps a found word of the grid; false elsewhere.
    bool openMeaningCardAt(const engine::Vec2& point);
    bool isPlaying() const;

    engine::Vec2 m_safeOrigin;
    engine::Size m_safeSize;
    OptionGrid* m_pOptionGrid = nullptr;
    AnswerGrid* m_pAnswerGrid = nullptr;
    LevelManager* m_pLevelManager = nullptr;
    engine::Sprite* m_pGameBg = nullptr;
    engine::Sprite* m_pAnswersBg = nullptr;
    engine::Sprite* m_pPlaceBg = nullptr;
    engine::Label* m_pPlaceLbl = nullptr;
    engine::Sprite* m_pPlacePlate = nullptr;
    /// Restyles the screen when a comfort switch changes.
    engine::EventListenerCustom* m_pComfortListener = nullptr;
    engine::Label* m_pWordsLbl = nullptr;
    engine::Node* m_pTutorNode = nullptr;
    engine::Sprite* m_pTutorBox = nullptr;
    HudLayer* m_pHudLayer = nullptr;
    engine::Vec2 m_LastTouch;
    engine::Vec2 m_TouchStart;
};
