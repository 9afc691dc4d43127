#pragma once

#include <functional>
#include <string>

namespace engine {
class MenuItemSprite;
class Ref;
}

/// Makes the button every pop-up and screen uses: `image` as the normal picture, the same picture at opacity
/// 150 when pressed and when disabled, and `callback` on a press. Null when the picture cannot be loaded.
engine::MenuItemSprite* getButtonMade(const std::string& image, const std::function<void(engine::Ref*)>& callback);
