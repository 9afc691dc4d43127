#pragma once

#include "online/SignInPlugin.h"

#include <functional>
#include <string>

/// The player's sign-in: asks the sign-in plug-in for a login, fetches the profile and stores it under
/// "facebookID", "facebookName" and "profileUrl" ("connectAs" is "facebook" on this path), then raises
/// "FbLoginSuccess"; a failed login raises "FbLoginFailure". Also the shared steps after a sign-in and the
/// sign-out.
class FacebookManager : public SignInListener {
public:
    /// Longest display name kept whole, in bytes; longer names are cut and get "..".
    static constexpr size_t kMaxNameBytes = 11;
    /// Coins of the first connection of an account.
    static constexpr int kFirstConnectionCoins = 2000;

    /// Returns the singleton, creating it (with a plug-in that never signs in) on first use.
    static FacebookManager* getInstance();
    static FacebookManager* fbManager;

    /// Installs the plug-in to use (not owned; null restores the one that never signs in) and listens to it.
    void setPlugin(SignInPlugin* plugin);
    /// Returns the plug-in in use.
    SignInPlugin* getPlugin() const { return m_pPlugin; }

    /// Asks for a login with "public_profile" and "user_friends"; with a session already, asks for the invitable
    /// friends instead.
    void login();
    /// Returns the plug-in's session state.
    bool isLoggedIn() const;
    /// Sets "connectAs" to "facebook" and requests the profile with the tag "UserInfo".
    void callFacebookApi();

    void onLogin(bool ok, const std::string& message) override;
    void onAPI(const std::string& tag, const std::string& json) override;

    /// First-connection reward: when the user is not among the ids with cloud data, asks the plug-in to record
    /// it and pays `kFirstConnectionCoins` once granted, then calls `paid`. At most once per account.
    void grantFirstConnectionReward(std::function<void()> paid);
    /// The steps after a sign-in's profile is stored, run once per sign-in whoever asks first (the menu, a scripted
    /// run): hands the id to the host, grants the first-connection reward (`paid` runs when it was paid) and
    /// pulls the cloud progress.
    void onSignedIn(std::function<void()> paid);
    /// Forgets the session and the stored sign-in keys; local progress stays.
    void signOut();

    /// Returns the display name of the last profile fetch.
    const std::string& getUserName() const { return m_strUserName; }
    /// Returns the user id of the last profile fetch.
    const std::string& getUserId() const { return m_strUserId; }

    /// Returns `name` cut to its first `kMaxNameBytes` bytes followed by "..", when longer.
    static std::string shortenName(const std::string& name);

private:
    FacebookManager();

    SignInPlugin m_noService;
    SignInPlugin* m_pPlugin = &m_noService;
    std::string m_strUserName;
    std::string m_strUserId;
    bool m_bSignInHandled = true;
};
