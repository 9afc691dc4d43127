#pragma once

#include <functional>
#include <string>

/// What the game asks of the host platform (toasts, store, sharing, analytics, network state, cloud database).
/// The base class is a platform without a host: every operation does nothing, queries give their neutral answer.
/// Operations report no errors; a cloud request that fails simply never calls back.
class InterfaceManager {
public:
    virtual ~InterfaceManager() = default;

    /// Opens `url` in the platform's browser.
    virtual void OpenUrl(std::string url);
    /// Opens the app's store page, for rating.
    virtual void OpenInStore();
    /// Opens the platform's share sheet to share the game.
    virtual void ShareGame();
    /// Opens the host's feedback channel.
    virtual void gameFeedBack();
    /// Shows `text` in a short toast; returns at once.
    virtual void ShowToastMessage(const std::string& text);
    /// Returns true when an app with `packageId` is installed (false without a host).
    virtual bool appInstalledOrNot(const std::string& packageId);
    /// Records one analytics event with up to two key-value parameters; an empty key means no parameter.
    virtual void PostFirebaseAnalyticsEvent(const std::string& event, const std::string& key1,
                                            const std::string& value1, const std::string& key2,
                                            const std::string& value2);
    /// Records one screen view.
    virtual void PostFirebaseAnalyticsScreen(const std::string& screenName);
    /// Returns true when the device is online (true without a host).
    virtual bool isNetworkAvailable();
    /// Opens the friend-invite dialog.
    virtual void openFbInviteDialog();
    /// Starts Apple sign-in.
    virtual void signInWithApple();
    /// Returns whether the host has a Facebook session (true without a host).
    virtual bool isFacebookLoggedIn();
    /// Writes the user's leaderboard record to the cloud.
    virtual void pushDataToUserdata(const std::string& userId, const std::string& name, const std::string& photoUrl,
                                    const std::string& language, int levelCount, int coins);
    /// Asks for the leaderboard of `language`; the answer comes back through the leaderboard callback.
    virtual void getLeaderBoardJson(const std::string& language);
    /// Writes the user's progress record for `language` to the cloud.
    virtual void pushFirebaseUserLanguageData(const std::string& userId, const std::string& language, int levelCount,
                                              int coins);
    /// Asks for the user's language data; the answer comes back through the user-data callback.
    virtual void getUserLanguageDataJson(const std::string& userId);
    /// Asks for the ids of users that have language data; the answer comes back through the user-ids callback.
    virtual void getLanguageDataUserIds();
    /// Lets the host check for a newer version of the app; nothing comes back.
    virtual void checkForGameUpdate();
    /// Lets the host set itself up; the first host call of each launch.
    virtual void initialize();
    /// Hands the signed-in user's id to the host.
    virtual void setUserFbId(const std::string& userId);
    /// Asks for the user's rank.
    virtual void getUserRank(const std::string& userId);
    /// Sends the signed-in user's solve of the daily puzzle of `date` (ISO) in `language` with the seconds it took
    /// and the bonus words found; `onPlace` gets the user's 1-based place on that day's leaderboard.
    virtual void postDailyResult(const std::string& date, const std::string& language, int seconds, int bonusWords,
                                 std::function<void(int)> onPlace);
    /// Makes the files of `language` readable (a host that fetches them shows the download), then calls `done`
    /// with whether they are; here they always are, and `done` runs at once.
    virtual void prepareLanguage(const std::string& language, std::function<void(bool)> done);
};
