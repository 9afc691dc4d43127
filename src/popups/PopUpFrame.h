#pragma once

#include "engine/base/Types.h"
#include "localisation/LangLabel.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
} // namespace engine

/// The parts every framed pop-up shares: the background, the header on its top edge and the title on it.
struct PopUpFrame {
    engine::Sprite* bg = nullptr;
    engine::Sprite* top = nullptr;
    engine::Label* title = nullptr;
    /// The background's rectangle in the pop-up's space.
    engine::Rect bgRect;
    /// The y of the header's lower edge: content starts below it.
    float headerBottom = 0.0f;
};

/// The colours the pop-ups share.
namespace PopUpColours {
inline const engine::Color4B kTitle{255, 244, 55, 255};
inline const engine::Color4B kTitleOutline{196, 56, 63, 255};
inline const engine::Color4B kWhite{255, 255, 255, 255};
inline const engine::Color4B kBrownOutline{76, 33, 14, 255};
inline const engine::Color4B kButtonOutline{53, 126, 32, 255};
inline const engine::Color4B kBlack{0, 0, 0, 255};
} // namespace PopUpColours

/// Builds "PopUp_Bg.png" (z 1, nine tenths of its width; its height `height` when that is positive) centred at (0, `centreY`) on
/// `popUp`, "PopUp_Top.png" on its top edge (z 2) and the localized title of `titleTag` on the header (z 3).
PopUpFrame buildPopUpFrame(engine::Node* popUp, const std::string& titleTag, float titleSize, float height = 0.0f,
                           float centreY = 0.0f);

/// Colours `label` and, for a positive `width`, outlines it; nothing for a null label.
void styleLabel(engine::Label* label, const engine::Color4B& text, const engine::Color4B& outline, int width);
/// Styles a message written on the panel's cream face (readable in every comfort mode); nothing for null.
void styleOnPanel(engine::Label* label);
/// Centres `label` on its position (anchor and both alignments).
void centreLabel(engine::Label* label);
/// Scales `label` down from its current scale so that it is at most `maxWidth` wide (and `maxHeight` high, when
/// positive) in its parent's units.
void fitLabel(engine::Label* label, float maxWidth, float maxHeight = 0.0f, FitWrap wrap = FitWrap::WithLargerText);
/// Returns how wide a text centred on x = 0 may be where it passes the close button on the corner of `bgRect`.
float getWidthBesideClose(const engine::Rect& bgRect);
/// Fits the title on a pop-up's header: within the header's face (`headerWidth` wide, `headerHeight` high) and
/// clear of the close button on the corner of `bgRect` (centred on x = 0).
void fitHeaderTitle(engine::Label* title, const engine::Rect& bgRect, float headerWidth, float headerHeight);
/// Wraps `label` to `width`, fits it into `maxHeight`, centres it horizontally with its top at `top` and adds it
/// to `parent` (z 3); returns the height it takes (0 for a null label).
float placeMessage(engine::Node* parent, engine::Label* label, float top, float width, float maxHeight);
/// Returns true when `sender` is a button tagged 0 (the close button), or null.
bool isCloseTag(engine::Ref* sender);
/// Returns where `node` is, in the space of `space`.
engine::Vec2 getPositionIn(const engine::Node* space, const engine::Node* node);
/// Adds the sprite `file` to `parent` at `position`; null when the picture is missing.
engine::Sprite* addSpriteAt(engine::Node* parent, const std::string& file, const engine::Vec2& position, int z = 0);
/// Returns a menu at the origin added to `parent` at `z`.
engine::Menu* addPopUpMenu(engine::Node* parent, int z);

/// Makes a button of `picture` with the localized text of `tag` on it (white, green outline, fitted inside the
/// button), named `labelName` so that it can be rewritten later; null when the picture is missing.
engine::MenuItemSprite* makeTextButton(const std::string& picture, const std::string& tag, float fontSize,
                                       const std::function<void(engine::Ref*)>& callback,
                                       const std::string& labelName = "label");
/// Rewrites the text of a button made by makeTextButton (kept inside the button).
void setButtonText(engine::MenuItemSprite* button, const std::string& text, const std::string& labelName = "label");
/// Adds "close_button.png" (tag 0) to `menu` on the top-right corner of `bgRect`.
engine::MenuItemSprite* addCloseButton(engine::Menu* menu, const engine::Rect& bgRect,
                                       const std::function<void(engine::Ref*)>& callback);
/// Enables or disables `button` and draws it at full or half opacity; nothing for a null button.
void setButtonActive(engine::MenuItemSprite* button, bool active);
