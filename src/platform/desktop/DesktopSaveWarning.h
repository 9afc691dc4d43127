#pragma once

namespace engine {
class Node;
}

/// Tells the player while progress cannot be written (a full, failing or read-only disk): a banner along the top
/// of every screen, from the first frame with a screen after saving starts to fail until saving works again.
/// Meanwhile the store is asked every few seconds to write what it holds, so the banner goes once space is back.
class DesktopSaveWarning {
public:
    /// String tag of the banner's text.
    static constexpr const char* TEXT_TAG = "SaveFailing";
    /// Name the banner node carries, so tests and tools can find it.
    static constexpr const char* NODE_NAME = "SaveWarningBanner";
    /// Local z-order above every layer and toast of a screen.
    static constexpr int BANNER_Z_ORDER = 100001;

    /// Starts watching the stores of progress; the banner follows until `uninstall`.
    static void install();
    /// Stops watching and takes the banner down.
    static void uninstall();
    /// Adds a store of the host's own whose failing to save shows the banner too (the browser's page storage);
    /// null removes it.
    static void setHostStoreCheck(bool (*failing)());
    /// Returns the banner on the running screen, or null.
    static engine::Node* getBanner();
};
