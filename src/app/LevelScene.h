#pragma once

#include "engine/scene/Scene.h"

class LevelLayer;

/// The level map screen.
class LevelScene : public engine::Scene {
public:
    /// Returns a new autoreleased level-map scene.
    static LevelScene* create();
    bool init() override;

    /// Returns the level-map layer.
    LevelLayer* getLevelLayer() const { return m_pLevelLayer; }

    LevelScene() = default;

private:
    LevelLayer* m_pLevelLayer = nullptr;
};
