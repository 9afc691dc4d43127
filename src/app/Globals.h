#pragma once

#include <string>

// Process-wide state shared by the screens. Plain globals: created empty when the library loads, never freed.

/// Current language, one of the ten upper-case language names.
extern std::string me_Language;
/// The player's coins in memory; whoever changes it also stores the native int "Coins".
extern int me_iCoinCount;
/// Design scale: the smaller of safe-area width / 720 and safe-area height / 1280.
extern float m_fScale;
/// An interstitial ad is due the next time the level map opens.
extern bool me_bShowAds;
/// Notifications are switched on.
extern bool me_bNotification;
/// The daily reward can be collected today.
extern bool me_bDailyRewardAvailable;
/// Name of the screen on show: "SplashScreen", "MenuScreen", "LevelScreen" or "GameScreen".
extern std::string me_strScreenName;
/// Last leaderboard JSON delivered by the host.
extern std::string me_strLeaderBoardJson;
/// Last JSON list of user ids that have cloud language data, delivered by the host.
extern std::string me_strUserIdsJson;
/// Last per-user language data JSON delivered by the host.
extern std::string me_strUserDataJson;
