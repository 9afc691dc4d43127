#pragma once

#include <string>

namespace engine {
class Ref;
}

/// What a pop-up manager asks of the screen layer that hosts it (main menu, level map, game screen HUD).
/// The game-screen operations have empty defaults for the other two screens.
class PopUpHost {
public:
    virtual ~PopUpHost() = default;

    /// Refreshes what a closed pop-up may have changed; the manager still reports the closing kind meanwhile.
    virtual void UpdateMenuData() = 0;
    /// Enables or disables the screen's own buttons.
    virtual void setEnableButtons(bool enable) = 0;
    /// Registers the screen's "UpdateCoins" listener on the first call only.
    virtual void CreateUpdateCoinEvent() = 0;
    /// After `delay` seconds, opens the pop-up known by `name` (the layer's own name table).
    virtual void LoadOtherPopUpWithDelay(float delay, const std::string& name) = 0;
    /// A language was confirmed in the language pop-up: the screen shows itself in it.
    virtual void onLanguageChosen();
    /// The screen's back button (level map and game screen).
    virtual void backBtnCallback(engine::Ref* sender);
    /// Game screen: the level complete pop-up has finished its coin flight.
    virtual void onLevelComplete();
    /// Game screen: the player declined to leave.
    virtual void onNoFromExitPopUp();
    /// Game screen: the player chose to leave; close the pop-up and leave after `delay` seconds.
    virtual void UnloadPopUpAndExitGame(float delay, bool animate);
};
