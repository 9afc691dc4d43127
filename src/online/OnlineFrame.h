#pragma once

#include "engine/base/Types.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
} // namespace engine

/// The parts the online pop-ups share: the frame with its header and title, the close button, styled labels.
class OnlineFrame {
public:
    /// Adds "PopUp_Bg.png" (and "PopUp_Top.png" with the localized `titleTag`, unless empty) centred on
    /// `parent`; returns the frame's rectangle in the parent's space.
    static engine::Rect build(engine::Node* parent, const std::string& titleTag);
    /// Adds a menu to `parent` holding "close_button.png" (tag 0) in the frame's top right corner; returns the menu.
    static engine::Menu* addCloseButton(engine::Node* parent, const engine::Rect& frame,
                                        const std::function<void(engine::Ref*)>& pressed);
    /// Returns `text` in the display font (numbers, ranks) with a fill and an optional outline.
    static engine::Label* displayLabel(const std::string& text, float size, const engine::Color4B& fill,
                                       const engine::Color4B& outline = {}, int outlineWidth = 0);
    /// Returns `text` from outside (a player's name) in the system face with per-script fallbacks.
    static engine::Label* nameLabel(const std::string& text, float size, const engine::Color4B& fill);
    /// Gives `label` a fill and, when `width` > 0, an outline; null is ignored.
    static void style(engine::Label* label, const engine::Color4B& fill, const engine::Color4B& outline, int width);
};
