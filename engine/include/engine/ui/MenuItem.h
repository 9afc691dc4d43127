#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

/// One choice of a Menu: enabled flag, selected look while pressed, and a callback when activated.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    /// Returns a new autoreleased item without a look, calling `callback` when activated.
    static MenuItem* create(Callback callback = nullptr);

    /// Sets the function called when the item is activated.
    void setCallback(Callback callback) { m_callback = std::move(callback); }
    /// Sets the function called when the item is tapped while disabled (a greyed button saying why).
    void setDisabledCallback(Callback callback) { m_disabledCallback = std::move(callback); }
    /// Returns true when a tap on the disabled item has something to call.
    bool answersWhenDisabled() const { return !m_enabled && m_disabledCallback != nullptr; }
    /// Calls the callback when enabled, the disabled callback when disabled.
    virtual void activate();
    /// Shows the pressed look.
    virtual void selected();
    /// Shows the normal look.
    virtual void unselected();
    /// Enables or disables the item (a disabled item ignores touches and shows its disabled look).
    virtual void setEnabled(bool enabled);
    /// Returns true when enabled.
    bool isEnabled() const { return m_enabled; }
    /// Returns true while pressed.
    bool isSelected() const { return m_selected; }
    /// Returns the item's rectangle in its parent's space (what touches are tested against).
    Rect rect() const { return getBoundingBox(); }

protected:
    MenuItem();

private:
    Callback m_callback;
    Callback m_disabledCallback;
    bool m_enabled = true;
    bool m_selected = false;
};

} // namespace engine
