#pragma once

#include <functional>
#include <string>

namespace engine {
class Image;
class MenuItemSprite;
class Node;
class Ref;
class Texture;
} // namespace engine

/// Pictures of promoted apps: icons cached in the writable directory, the round icon window and the strip button
/// that the menu and the level-complete pop-up show.
class PromotionIcons {
public:
    /// Name of the round window inside a strip button.
    static constexpr const char* WINDOW_NAME = "GameIcon";
    /// Radius of the round window.
    static constexpr float kWindowRadius = 52.0f;

    /// Returns the cached icon file of the writable directory as a new texture (not shared through the texture
    /// cache, since the file is replaced when the promoted app changes); null when it is missing or undecodable.
    static engine::Texture* loadCachedIcon(const std::string& fileName);
    /// Returns true when the writable directory holds that file.
    static bool hasCachedIcon(const std::string& fileName);
    /// Returns a round window of the icon at opacity 220, or of "pixel.png" tinted green without one.
    static engine::Node* createIconWindow(engine::Texture* icon);
    /// Returns a strip button: "more-games-button.png" with the red "Ad" badge and the round window of `icon`.
    static engine::MenuItemSprite* createStripButton(int tag, engine::Texture* icon,
                                                     const std::function<void(engine::Ref*)>& callback);
    /// Replaces the round window of a strip button by one of `icon`.
    static void replaceIconWindow(engine::MenuItemSprite* button, engine::Texture* icon);
    /// Returns an icon button of the app card: the icon (or "pixel.png") fitted into `side` points.
    static engine::MenuItemSprite* createIconButton(engine::Texture* icon, float side,
                                                    const std::function<void(engine::Ref*)>& callback);
};
