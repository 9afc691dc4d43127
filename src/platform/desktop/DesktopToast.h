#pragma once

#include <string>

namespace engine {
class Node;
}

/// A short message over the game window: a dark band with the text near the bottom of the safe area that fades
/// in, stays two seconds, fades out and removes itself.
class DesktopToast {
public:
    /// Local z-order that keeps toasts above every layer of a screen.
    static constexpr int TOAST_Z_ORDER = 100000;
    /// Name the toast node carries, so tests and tools can find it.
    static constexpr const char* NODE_NAME = "DesktopToast";

    /// Shows `text` over the running scene; returns the toast node, or null when no scene runs.
    static engine::Node* show(const std::string& text);
};
