#pragma once

#include "platform/InterfaceManager.h"

/// The host bridge of the phone app: each operation calls one Java method of the host's activity or of its
/// cloud-database service. A method the host lacks makes the operation do nothing (a query answers false).
class AndroidInterfaceManager : public InterfaceManager {
public:
    void OpenUrl(std::string url) override;
    void OpenInStore() override;
    void ShareGame() override;
    void gameFeedBack() override;
    void ShowToastMessage(const std::string& text) override;
    bool appInstalledOrNot(const std::string& packageId) override;
    void PostFirebaseAnalyticsEvent(const std::string& event, const std::string& key1, const std::string& value1,
                                    const std::string& key2, const std::string& value2) override;
    void PostFirebaseAnalyticsScreen(const std::string& screenName) override;
    bool isNetworkAvailable() override;
    void openFbInviteDialog() override;
    bool isFacebookLoggedIn() override;
    void pushDataToUserdata(const std::string& userId, const std::string& name, const std::string& photoUrl,
                            const std::string& language, int levelCount, int coins) override;
    void getLeaderBoardJson(const std::string& language) override;
    void pushFirebaseUserLanguageData(const std::string& userId, const std::string& language, int levelCount,
                                      int coins) override;
    void getUserLanguageDataJson(const std::string& userId) override;
    void getLanguageDataUserIds() override;
    void checkForGameUpdate() override;
    void initialize() override;
    void setUserFbId(const std::string& userId) override;
    void getUserRank(const std::string& userId) override;

    /// Calls the activity method `name` that takes nothing and returns nothing.
    void CallVoidMethod(const char* name);
    /// Asks the host's activity to sign in with Facebook (the game signs in through its plug-in instead).
    void loginWithFaceBook();
};
