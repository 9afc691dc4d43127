#pragma once

#include "ads/AdPlugin.h"

/// The phone's ad plug-in: loading, showing and hiding a placement call the host activity's "loadAd", "showAd"
/// and "hideAd" (each "(Ljava/lang/String;)V" with the placement name); the host's ad network answers through the
/// natives of org.gamehost.cpp.AdCallbacks, which reach the listener on the engine's main thread.
class AndroidAdPlugin : public AdPlugin {
public:
    /// Returns the plug-in the natives report to.
    static AndroidAdPlugin* getInstance();

    void setListener(AdListener* listener) override { m_pListener = listener; }
    void load(const std::string& name) override;
    void show(const std::string& name) override;
    void hide(const std::string& name) override;

    /// Returns the listener (null when none is set).
    AdListener* getListener() const { return m_pListener; }

private:
    AndroidAdPlugin() = default;

    AdListener* m_pListener = nullptr;
};
