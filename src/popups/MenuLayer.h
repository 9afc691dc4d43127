#pragma once

#include "popups/PopUpHost.h"

#include "engine/scene/Layer.h"

#include <string>

class PopUpManager;

/// The main menu's layer. For now an empty screen with its pop-up manager: the menu itself comes later.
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

    MenuLayer() = default;

private:
    PopUpManager* m_pPopUpManager = nullptr;
    bool m_bButtonsEnabled = true;
};
