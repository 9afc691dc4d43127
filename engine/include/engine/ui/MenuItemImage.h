#pragma once

#include "engine/ui/MenuItemSprite.h"

#include <string>

namespace engine {

/// A sprite menu item made straight from picture files.
class MenuItemImage : public MenuItemSprite {
public:
    /// Returns an item of the normal and selected pictures (selected may be empty), or null when the normal one
    /// cannot be loaded.
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback = nullptr);
    /// Returns an item of three pictures (selected and disabled may be empty), or null without a normal picture.
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 Callback callback);

protected:
    MenuItemImage() = default;
};

} // namespace engine
