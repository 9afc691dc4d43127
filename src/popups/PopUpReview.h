#pragma once

#include "popups/PopUpTypes.h"

#include <string>

class PopUpManager;

/// The review option that opens one pop-up over the screen that owns it, for screenshots and tests.
class PopUpReview {
public:
    /// Returns the kind named by its enumerator ("POPUP_SETTINGS"); POPUP_NONE for any other text.
    static PopUpType parseKind(const std::string& name);
    /// Returns the screen the kind is reviewed on (the game screen for its own pop-ups, else the main menu,
    /// the level map for the place pop-ups).
    static eScreenType getOwnerScreen(PopUpType type);
    /// Returns the pop-up manager of `screen` in the running scene, or null when that screen is not showing.
    static PopUpManager* findManager(eScreenType screen);
    /// Opens `type` over the running scene when it is the screen `screen` (its buttons disabled, play paused, as
    /// a button would; the level-complete pop-up through the end of the level); returns true when the pop-up is
    /// open or on its way.
    static bool openOnRunningScene(PopUpType type, eScreenType screen);
    /// Makes the reviewed meaning card show `word` instead of the level's longest answer (empty: that answer).
    static void setCardWord(const std::string& word);

private:
    static std::string s_cardWord;
};
