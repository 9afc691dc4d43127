#pragma once

#include "popups/PopUpHost.h"

#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class EventListenerCustom;
class Label;
class MenuItemSprite;
}
class MenuPromotion;
class PopUpManager;

/// The main menu's layer: background, pulsing logo, coin counter and the Play button, which opens the level the
/// player would play next; the menu's other buttons come later.
class MenuLayer : public engine::Layer, public PopUpHost {
public:
    /// Returns a new autoreleased main-menu layer.
    static MenuLayer* create();
    bool init() override;

    /// Returns the screen's pop-up manager.
    PopUpManager* getPopUpManager() const { return m_pPopUpManager; }
    /// Opens the pop-up known by `name` in the main menu's name table.
    void LoadOtherPopUp(const std::string& name);

    void UpdateMenuData() override;
    void setEnableButtons(bool enable) override;
    void CreateUpdateCoinEvent() override;
    void LoadOtherPopUpWithDelay(float delay, const std::string& name) override;

    /// Returns true while the screen's buttons accept presses.
    bool areButtonsEnabled() const { return m_bButtonsEnabled; }
    /// Returns the Play button (null when its picture is missing).
    engine::MenuItemSprite* getPlayButton() const { return m_pPlayBtn; }
    /// Returns the promotion part: feeds, strip and promotion pop-up (null when it could not be made).
    MenuPromotion* getPromotion() const { return m_pPromotion; }
    /// Returns the coin label (null when the font is missing).
    engine::Label* getCoinLabel() const { return m_pCoinLabel; }

    /// Plays the click and opens the next level, or the country picker once every unlocked level is done.
    void playBtnCallback(engine::Ref* sender);
    /// Shows the current coin balance: white, red at 50 coins or fewer.
    void UpdateCoins();

    MenuLayer() = default;
    ~MenuLayer() override;

private:
    void addBackgroundAndLogo(const engine::Rect& safe);
    void addCoinCounter(const engine::Rect& safe);
    void addPlayButton(const engine::Rect& safe);

    PopUpManager* m_pPopUpManager = nullptr;
    MenuPromotion* m_pPromotion = nullptr;
    engine::MenuItemSprite* m_pPlayBtn = nullptr;
    engine::Label* m_pCoinLabel = nullptr;
    engine::EventListenerCustom* m_pCoinListener = nullptr;
    float m_fTopRowBottom = 0.0f;
    float m_fLogoBottom = 0.0f;
    bool m_bButtonsEnabled = true;
};
