#pragma once

#include "platform/InterfaceManager.h"
#include "platform/desktop/CloudClient.h"
#include "platform/desktop/DesktopSettings.h"
#include "platform/desktop/DesktopSignIn.h"

#include <functional>
#include <memory>
#include <string>

/// The host bridge of the desktop app. Toasts show over the game window; the store page, feedback and sharing
/// open addresses from the settings (sharing falls back to the clipboard); analytics are appended as JSON lines
/// to "analytics.jsonl" in the writable directory (word reports go to the cloud server too); the network state
/// comes from the machine's interfaces. The cloud operations talk to the server of "cloud_url" as the signed-in
/// account and hand its answers to the game through the host callbacks; without a server or a sign-in they do
/// nothing and no answer comes back. An app counts as installed when its desktop entry is in the XDG application
/// folders.
///
/// Settings used: "store_url", "feedback_url", "share_url", "share_text", "cloud_url", and "network" ("auto" =
/// look at the interfaces, "online", "offline").
class DesktopInterfaceManager : public InterfaceManager {
public:
    /// Opens an address; returns false when it could not start, and calls the second argument later when the
    /// opening failed after all (nothing on the computer handles such addresses).
    using UrlOpener = std::function<bool(const std::string&, std::function<void()>)>;
    /// Puts text on the clipboard; returns false when it could not.
    using ClipboardWriter = std::function<bool(const std::string&)>;
    /// Shows a toast.
    using ToastPresenter = std::function<void(const std::string&)>;

    /// File name of the analytics log in the writable directory.
    static constexpr const char* ANALYTICS_FILE = "analytics.jsonl";

    /// Largest leaderboard asked for: the shown rows and, beyond them, the player's own position.
    static constexpr int kLeaderboardLimit = 500;

    /// A host with `settings`; the cloud session is kept in the writable directory as it is at this moment.
    explicit DesktopInterfaceManager(DesktopSettings settings);
    ~DesktopInterfaceManager() override;
    /// Moves the host (the cloud client and plug-in stay where they are).
    DesktopInterfaceManager(DesktopInterfaceManager&&) = default;

    /// Replaces how addresses are opened (the engine's open-URL by default).
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }
    /// Replaces how text reaches the clipboard (the engine's clipboard by default).
    void setClipboardWriter(ClipboardWriter writer) { m_writeClipboard = std::move(writer); }
    /// Replaces how toasts are shown (over the running scene by default).
    void setToastPresenter(ToastPresenter presenter) { m_showToast = std::move(presenter); }
    /// Returns the settings in use.
    const DesktopSettings& getSettings() const { return m_settings; }

    /// Returns the cloud client (its session is the signed-in account).
    CloudClient& getCloudClient() { return *m_cloud; }
    /// Returns the sign-in plug-in of this host.
    DesktopSignIn& getSignIn() { return *m_signIn; }

    /// Returns true when a network interface other than loopback is up with an address.
    static bool hasNetworkInterface();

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
    bool isFacebookLoggedIn() override;
    void pushDataToUserdata(const std::string& userId, const std::string& name, const std::string& photoUrl,
                            const std::string& language, int levelCount, int coins) override;
    void getLeaderBoardJson(const std::string& language) override;
    void pushFirebaseUserLanguageData(const std::string& userId, const std::string& language, int levelCount,
                                      int coins) override;
    void getUserLanguageDataJson(const std::string& userId) override;
    void getLanguageDataUserIds() override;
    void initialize() override;
    void postDailyResult(const std::string& date, const std::string& language, int seconds, int bonusWords,
                         std::function<void(int)> onPlace) override;

private:
    /// Toasts that a link could not be opened.
    void linkFailed();
    /// Opens `url`; where it cannot be opened, `copy` goes to the clipboard and a toast says so.
    void openOrCopy(const std::string& url, const std::string& copy);
    void appendAnalytics(const std::string& line);
    bool isOwnUser(const std::string& userId) const;
    void sendWordReport(const std::string& letters, const std::string& words);

    DesktopSettings m_settings;
    UrlOpener m_openUrl;
    ClipboardWriter m_writeClipboard;
    ToastPresenter m_showToast;
    std::unique_ptr<CloudClient> m_cloud;
    std::unique_ptr<DesktopSignIn> m_signIn;
};
