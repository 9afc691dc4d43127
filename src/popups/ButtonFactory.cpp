/*
 * Builds a menu button from one picture, loading it as a separate sprite for each of the three
 * states.
 */
#include "popups/ButtonFactory.h"

#include "engine/render/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

engine::MenuItemSprite* getButtonMade(const std::string& image, const std::function<void(engine::Ref*)>& callback) {
    auto* normal = engine::Sprite::create(image);
    auto* pressed = engine::Sprite::create(image);
    auto* disabled = engine::Sprite::create(image);
    // All three sprites are required, so one failed load means no button.
    if (!normal || !pressed || !disabled) return nullptr;
    pressed->setOpacity(150);
    disabled->setOpacity(150);
    return engine::MenuItemSprite::create(normal, pressed, disabled, callback);
}
