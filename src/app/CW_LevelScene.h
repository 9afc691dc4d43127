#pragma once

#include "engine/scene/Scene.h"

class CW_LevelLayer;

/// The country picker screen.
class CW_LevelScene : public engine::Scene {
public:
    /// Returns a new autoreleased country-picker scene.
    static CW_LevelScene* create();
    bool init() override;

    /// Returns the country-picker layer.
    CW_LevelLayer* getCW_LevelLayer() const { return m_pCW_LevelLayer; }

    CW_LevelScene() = default;

private:
    CW_LevelLayer* m_pCW_LevelLayer = nullptr;
};
