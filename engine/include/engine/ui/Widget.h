#pragma once

#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

#include <functional>

namespace engine {

class EventListenerTouchOneByOne;
class ScrollView;

/// Base of the touchable widgets (buttons, layouts, scroll views): touch on/off, swallowing, enabled state, and
/// handing drags to an enclosing scroll view so a list scrolls even when the finger starts on a button.
class Widget : public Node {
public:
    /// The phases reported to touch-event listeners.
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    /// Turns the widget's own touch handling on or off (off by default for containers).
    virtual void setTouchEnabled(bool enabled);
    /// Returns true when the widget handles touches.
    bool isTouchEnabled() const { return m_touchEnabled; }
    /// Makes a claimed touch invisible to what lies below (on by default).
    void setSwallowTouches(bool swallow);
    /// Returns true when claimed touches are swallowed.
    bool isSwallowTouches() const { return m_swallow; }
    /// Enables or disables the widget (a disabled widget ignores touches).
    virtual void setEnabled(bool enabled);
    /// Returns true when enabled.
    bool isEnabled() const { return m_enabled; }
    /// Sets the function called on every touch phase.
    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    /// Sets the function called when a press ends inside the widget.
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }
    /// Returns true when the world point lies on the widget and inside every clipping ancestor.
    virtual bool hitTest(const Vec2& worldPoint) const;
    /// Returns true while a press that began on the widget is held.
    bool isHighlighted() const { return m_highlighted; }

    void onEnter() override;
    void onExit() override;

protected:
    Widget();
    /// Called when the pressed look changes.
    virtual void onPressStateChanged(bool pressed);
    /// Called when a press ends on the widget (after the click callback is decided).
    virtual void onClicked();
    /// Handles a touch that began on this widget; return true to claim it.
    virtual bool onTouchBegan(const Vec2& worldPoint);
    /// Handles the moves of a claimed touch.
    virtual void onTouchMoved(const Vec2& worldPoint, const Vec2& previous);
    /// Handles the end of a claimed touch.
    virtual void onTouchEnded(const Vec2& worldPoint);
    /// Handles a cancelled touch.
    virtual void onTouchCancelled();
    /// Handles a turn of the mouse wheel over the widget; return true to take it (the base takes none).
    virtual bool onScroll(float notches);
    /// Returns the nearest enclosing scroll view, or null.
    ScrollView* enclosingScrollView() const;

private:
    void registerListener();
    void unregisterListener();

    RefPtr<EventListenerTouchOneByOne> m_listener;
    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
    bool m_touchEnabled = false;
    bool m_swallow = true;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_pressCancelled = false;
    int m_touchId = -1;
    friend class ScrollView;
};

} // namespace engine
