#pragma once

#include "engine/scene/Scene.h"

class MenuLayer;

/// The main menu screen. Its first construction in the app's life stamps "appUpdateTime".
class MainMenuScene : public engine::Scene {
public:
    /// Returns a new autoreleased main-menu scene.
    static MainMenuScene* create();
    bool init() override;

    /// Returns the menu layer.
    MenuLayer* getMenuLayer() const { return m_pMenuLayer; }

    MainMenuScene() = default;

private:
    MenuLayer* m_pMenuLayer = nullptr;
};
