#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

/// A menu item shown by one of three nodes: normal, selected (while pressed) and disabled.
class MenuItemSprite : public MenuItem {
public:
    /// Returns an item of the three looks (selected and disabled may be null), or null without a normal look.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    /// Returns an item of the normal and selected looks, or null without a normal look.
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = nullptr);

    /// Sets the normal look; the item takes its size.
    void setNormalImage(Node* image);
    /// Sets the look while pressed.
    void setSelectedImage(Node* image);
    /// Sets the look while disabled.
    void setDisabledImage(Node* image);
    /// Returns the normal look.
    Node* getNormalImage() const { return m_normal; }
    /// Returns the look while pressed.
    Node* getSelectedImage() const { return m_selectedImage; }
    /// Returns the look while disabled.
    Node* getDisabledImage() const { return m_disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    bool initWith(Node* normal, Node* selected, Node* disabled, Callback callback);

private:
    Node* replace(Node* current, Node* image);
    void updateLook();

    Node* m_normal = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabledImage = nullptr;
};

} // namespace engine
