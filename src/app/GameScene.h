#pragma once

#include "engine/scene/Scene.h"

class GameLayer;
class HudLayer;

/// The game screen: an opaque black layer, the play field and the HUD above it, linked to each other.
class GameScene : public engine::Scene {
public:
    /// Returns a new autoreleased game screen for the level stored by the level opening.
    static GameScene* create();
    bool init() override;

    /// Returns the play field.
    GameLayer* getGameLayer() const { return m_pGameLayer; }
    /// Returns the HUD.
    HudLayer* getHudLayer() const { return m_pHudLayer; }

protected:
    GameScene() = default;

private:
    GameLayer* m_pGameLayer = nullptr;
    HudLayer* m_pHudLayer = nullptr;
};
