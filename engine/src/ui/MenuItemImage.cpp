/*
 * Builds a menu item from picture files, loading a sprite for each state and handing them to
 * initWith().
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/render/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    Sprite* normalSprite = Sprite::create(normal);
    // Only the normal picture is required. An empty name, or a failed load of the other two, just
    // leaves that state without a picture.
    if (!normalSprite) return nullptr;
    auto* item = new MenuItemImage();
    item->init();
    item->initWith(normalSprite, selected.empty() ? nullptr : Sprite::create(selected),
                   disabled.empty() ? nullptr : Sprite::create(disabled), std::move(callback));
    item->autorelease();
    return item;
}

} // namespace engine
