#pragma once

#include "platform/InterfaceManager.h"
#include "platform/desktop/DesktopSettings.h"

#include <functional>
#include <string>

/// The host bridge of the desktop app. Toasts show over the game window; the store page, feedback and sharing
/// open addresses from the settings (sharing falls back to the clipboard); analytics are appended as JSON lines
/// to "analytics.jsonl" in the writable directory; the network state comes from the machine's interfaces; an app
/// counts as installed when its desktop entry is in the XDG application folders. The
/// cloud operations do nothing: without a cloud service no answer ever comes back.
///
/// Settings used: "store_url", "feedback_url", "share_url", "share_text", and "network" ("auto" = look at the
/// interfaces, "online", "offline").
class DesktopInterfaceManager : public InterfaceManager {
public:
    /// Opens an address; returns false when it could not.
    using UrlOpener = std::function<bool(const std::string&)>;
    /// Puts text on the clipboard; returns false when it could not.
    using ClipboardWriter = std::function<bool(const std::string&)>;
    /// Shows a toast.
    using ToastPresenter = std::function<void(const std::string&)>;

    /// File name of the analytics log in the writable directory.
    static constexpr const char* ANALYTICS_FILE = "analytics.jsonl";

    explicit DesktopInterfaceManager(DesktopSettings settings);

    /// Replaces how addresses are opened (the engine's open-URL by default).
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }
    /// Replaces how text reaches the clipboard (the engine's clipboard by default).
    void setClipboardWriter(ClipboardWriter writer) { m_writeClipboard = std::move(writer); }
    /// Replaces how toasts are shown (over the running scene by default).
    void setToastPresenter(ToastPresenter presenter) { m_showToast = std::move(presenter); }
    /// Returns the settings in use.
    const DesktopSettings& getSettings() const { return m_settings; }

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

private:
    void appendAnalytics(const std::string& line);

    DesktopSettings m_settings;
    UrlOpener m_openUrl;
    ClipboardWriter m_writeClipboard;
    ToastPresenter m_showToast;
};
