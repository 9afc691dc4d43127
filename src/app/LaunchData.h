#pragma once

#include <string>
#include <vector>

// The preference entries and data files that start-up reads and writes.

/// Writes the first-launch defaults when "isFirstLaunch" is unset ("isFirstLaunch" first); returns true if it did.
bool writeFirstLaunchDefaults();
/// Loads "Language", "Coins", "Notification" and "DailyRewardAvailable" into their globals.
void readLaunchGlobals();
/// Resets the four per-launch text-coded flags to false, then sets "FROM_LAUNCH" to true.
void writePerLaunchEntries();
/// Loads the achievement file, the mission file and the localized strings of the current language, in that order.
void loadLaunchDataFiles();
/// Unlocks the first country of every language once in the app's life (guarded by "Initialize_levels").
void initializeLevelsOnce();
/// Returns the sound effects the splash preloads, in preload order.
const std::vector<std::string>& splashSoundEffects();
/// Preloads the splash's sound effects into the audio engine.
void preloadSoundEffects();
