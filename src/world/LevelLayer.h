#pragma once

#include "popups/PopUpHost.h"

#include "engine/scene/Layer.h"

namespace engine {
class MenuItemSprite;
}
class PopUpManager;

/// The level map's layer. For now the background with one button for the level the player would play next, its
/// pop-up manager and the map's bookkeeping on entry (country completion and its unlock, due gifts, the pending
/// interstitial); the road of level buttons comes later.
class LevelLayer : public engine::Layer, public PopUpHost {
public:
    /// Returns a new autoreleased level-map layer.
    static LevelLayer* create();
    bool init() override;

    /// Returns the screen's pop-up manager.
    PopUpManager* getPopUpManager() const { return m_pPopUpManager; }

    void UpdateMenuData() override;
    void setEnableButtons(bool enable) override;
    void CreateUpdateCoinEvent() override;
    void LoadOtherPopUpWithDelay(float delay, const std::string& name) override;
    /// Opens the pop-up known by `name` on the level map ("DailyReward", "Language", "FreeCoins").
    void LoadOtherPopUp(engine::Ref* sender, const std::string& name);
    void backBtnCallback(engine::Ref* sender) override;

    /// A completed country unlocks the next one, once.
    void checkforCurrentCountryCompletion();
    /// With `played` a positive multiple of five, that many fifths of the country's gifts are due.
    void checkForGiftUnlock(int played);
    /// Opens the world-unlock pop-up when there is one to show.
    void LoadNextWorldUnlockedPopUp();

    /// Returns true while the screen's buttons accept presses.
    bool areButtonsEnabled() const { return m_bButtonsEnabled; }
    /// Returns the button of the next level (null when there is none to play).
    engine::MenuItemSprite* getNextLevelButton() const { return m_pNextLevelBtn; }
    /// Plays the click and opens the level the player would play next.
    void nextLevelBtnCallback(engine::Ref* sender);

protected:
    LevelLayer() = default;

private:
    void addBackground();
    void addNextLevelButton();

    engine::MenuItemSprite* m_pNextLevelBtn = nullptr;
    PopUpManager* m_pPopUpManager = nullptr;
    bool m_bButtonsEnabled = true;
};
