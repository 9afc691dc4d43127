#pragma once

#include "engine/scene/Scene.h"

class SplashLayer;

/// The first screen of every launch: loads what later screens need, then opens the main menu.
class SplashScene : public engine::Scene {
public:
    /// Returns a new autoreleased splash scene.
    static SplashScene* create();
    bool init() override;

    /// Returns the splash layer.
    SplashLayer* getSplashLayer() const { return m_pSplashLayer; }

    SplashScene() = default;

private:
    SplashLayer* m_pSplashLayer = nullptr;
};
