#pragma once

#include "engine/base/Types.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
}

/// The common look of the place pop-ups: the background with its optional header, styled labels and the green
/// labelled button.
namespace PlacePopUpLook {

/// Adds "PopUp_Bg.png" (and "PopUp_Top.png" on its top edge when `withTop`) centred on the pop-up's origin;
/// returns the background's rectangle in the pop-up's space.
engine::Rect addBackground(engine::Node* popUp, bool withTop, float extraScale = 0.0f);

/// Colours `label`, adds an outline when `width` is above 0, and centres its text on its anchor.
void style(engine::Label* label, const engine::Color4B& text, const engine::Color4B& outline, int width);

/// Makes "empty_smallButton.png" with `caption` (already made, may be null) centred on it in white with the
/// green outline; null when the picture is missing.
engine::MenuItemSprite* makeButton(engine::Label* caption, const std::function<void(engine::Ref*)>& callback);

/// Puts `button` (tag 1) centred near the bottom of the background `bg`, in a menu of its own on `popUp`; a null
/// button adds nothing.
void addBottomButton(engine::Node* popUp, engine::MenuItemSprite* button, const engine::Rect& bg);

} // namespace PlacePopUpLook
