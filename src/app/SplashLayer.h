#pragma once

#include "engine/scene/Layer.h"

#include <functional>

/// The splash screen: background, logo and an animated "Loading..." while the launch data loads; 3 s after
/// loading it replaces itself by the main menu.
class SplashLayer : public engine::Layer {
public:
    /// Returns a new autoreleased splash layer.
    static SplashLayer* create();
    bool init() override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToFrame) override;

    /// Loads the globals, writes the per-launch entries and loads the data files, sounds and host (once a launch).
    void loadGameAssets();
    /// Replaces the splash by the main menu.
    void loadMenuScene();
    /// Returns true when the player is signed in with Facebook ("connectAs" is "facebook").
    bool IsUserConnected();
    /// Sets a function run at the end of each loadGameAssets (hosts start their command-line actions there).
    static void setAssetsLoadedHook(std::function<void()> hook);

    SplashLayer() = default;

private:
    void addPictures();
    void addLoadingLabel(float logoBottom);

    float m_fLogoBottom = 0.0f;
    bool m_bLoadingStarted = false;
};
