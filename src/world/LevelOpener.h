#pragma once

#include <string>

/// What opening a level stores for the game screen.
struct LevelOpening {
    /// Index from 0 within the country, stored under "CurrLevel".
    int currLevel = 0;
    /// English state (India) or place name.
    std::string currentState;
    std::string previousLocation;
    std::string currentLocation;
    std::string nextLocation;
    /// Shown name of the level's state ("India" only), stored under "CURR_STATE_TRANSLATE".
    std::string stateTranslated;
};

/// Works out what the level button `levelNumber` (from 1) of the current country stores, from the level map's
/// place lists in the current language.
LevelOpening describeLevelOpening(int levelNumber);

/// Stores what a level button stores ("CurrLevel", the current state, the three locations) without changing
/// the scene; returns false (nothing stored) for a level number below 1.
bool storeLevelOpening(int levelNumber);

/// Does what a level button of the level map does: stores the level and replaces the scene by the game screen
/// (move in from the right, 0.5 s). Returns false, changing nothing, for a level number below 1.
bool openLevel(int levelNumber);

/// Sets up the country picker's state when no country has been chosen yet (the language's first country in
/// picker order), then records the picker state the level sequence depends on.
void prepareCurrentCountry();

/// Picks the level a player would play next: the first not completed level of the current country or, once it
/// is complete, of the next unlocked country in picker order (which becomes the current country). Returns its
/// number (from 1), or 0 when every unlocked level is completed.
int prepareNextLevel();

/// Opens the level `prepareNextLevel` picks; returns false when there is none.
bool openNextLevel();

/// The `--lang NAME --level K` start: switches to `language` (when it is one of the ten), prepares the current
/// country and opens level K. Returns false when the language or the level is not valid.
bool openLevelFromCommandLine(const std::string& language, int levelNumber);
