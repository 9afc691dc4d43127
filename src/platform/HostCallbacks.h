#pragma once

#include <string>

/// What a host reports back to the game: the bodies of the native entry points, shared by every host (the phone
/// bridge's exported functions and the desktop cloud client), so the game's handling is one and the same.
/// All but `onFaceBookLoginSuccess` must be called on the engine's main thread.
class HostCallbacks {
public:
    /// From any thread: on the main loop's next pass, dispatches "FbLoginSuccess" when `ok` is 1, else
    /// "FbLoginFailure".
    static void onFaceBookLoginSuccess(int ok);
    /// Keeps the leaderboard text in `me_strLeaderBoardJson` and "leaderboardJson", and `userIndex` in "UserIndex".
    static void onleaderBoardJsonSuccess(const std::string& json, int userIndex);
    /// Keeps the user-id list in `me_strUserIdsJson` and "langDataUserIds" and hands it to the cloud sync.
    static void onlanguageDataUserIdsSuccess(const std::string& json);
    /// Keeps the user language data in `me_strUserDataJson` and "UserlangData" and runs the merge with it.
    static void onUserLanguageDataSuccess(const std::string& json);
};
