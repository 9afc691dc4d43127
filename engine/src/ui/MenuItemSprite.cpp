/*
 * Gives a menu item one node per state and shows a single one at a time. The image setters swap
 * child nodes through replace(), and each change of image, selection or enabled state ends in
 * updateLook(), which sets visibility from the current flags.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal) return nullptr;
    auto* item = new MenuItemSprite();
    item->init();
    item->initWith(normal, selected, disabled, std::move(callback));
    item->autorelease();
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

bool MenuItemSprite::initWith(Node* normal, Node* selected, Node* disabled, Callback callback) {
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCallback(std::move(callback));
    return true;
}

Node* MenuItemSprite::replace(Node* current, Node* image) {
    // Setting the same node again must not remove it from its parent, which could release it.
    if (current == image) return current;
    if (current) current->removeFromParent();
    if (image) {
        // Images are pinned to the item's bottom left corner, so the normal one exactly fills the
        // content size taken from it.
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    return image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    m_normal = replace(m_normal, image);
    // Only the normal image sets the item's size; clearing it keeps the last size.
    if (m_normal) setContentSize(m_normal->getContentSize());
    updateLook();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    m_selectedImage = replace(m_selectedImage, image);
    updateLook();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    m_disabledImage = replace(m_disabledImage, image);
    updateLook();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateLook();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateLook();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateLook();
}

void MenuItemSprite::updateLook() {
    // A state without its own image falls back to the normal one. Pressed also requires the item
    // to be enabled, so a selected item that gets disabled stops looking pressed.
    const bool disabled = !isEnabled() && m_disabledImage;
    const bool pressed = isEnabled() && isSelected() && m_selectedImage;
    if (m_normal) m_normal->setVisible(!disabled && !pressed);
    if (m_selectedImage) m_selectedImage->setVisible(pressed);
    if (m_disabledImage) m_disabledImage->setVisible(disabled);
}

} // namespace engine
