#pragma once

#include "engine/ui/Layout.h"

#include <functional>

namespace engine {

class Touch;

/// A clipped window onto a taller inner container that the finger drags up and down.
///
/// Vertical percentages run from 0 (top of the content showing) to 100 (bottom showing). Children added to the
/// scroll view go into the inner container. Drags that start on a child widget scroll too; the child's press is
/// then cancelled. Motion (inertia, bounce-back, timed scrolls) advances on the director's virtual clock.
class ScrollView : public Layout {
public:
    /// The scroll directions (only vertical scrolling is offered; the others behave as vertical).
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    /// What the event listener hears.
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED
    };
    using EventCallback = std::function<void(Ref*, EventType)>;
    /// Distance a finger must travel before a press becomes a drag.
    static constexpr float kDragThreshold = 8.0f;

    /// Returns a new autoreleased vertical scroll view with touch, bounce, clipping and scroll bar on.
    static ScrollView* create();

    /// Sets the direction.
    void setDirection(Direction direction) { m_direction = direction; }
    /// Returns the direction.
    Direction getDirection() const { return m_direction; }
    /// Returns the inner container that holds the content.
    Layout* getInnerContainer() const { return m_inner; }
    /// Sets the size of the content (never smaller than the view); the top of the content stays in view.
    void setInnerContainerSize(const Size& size);
    /// Returns the size of the content.
    const Size& getInnerContainerSize() const { return m_inner->getContentSize(); }
    /// Returns the inner container's position (y from view height - content height at the top to 0 at the bottom).
    const Vec2& getInnerContainerPosition() const { return m_inner->getPosition(); }
    /// Lets drags pull past the ends and spring back.
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    /// Returns true when bounce is on.
    bool isBounceEnabled() const { return m_bounce; }
    /// Shows or hides the scroll bar.
    void setScrollBarEnabled(bool enabled) { m_scrollBar = enabled; }
    /// Returns true when the scroll bar shows.
    bool isScrollBarEnabled() const { return m_scrollBar; }
    /// Sets the function told about scrolling.
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    /// Shows the top of the content at once.
    void jumpToTop() { jumpToPercentVertical(0); }
    /// Shows the bottom of the content at once.
    void jumpToBottom() { jumpToPercentVertical(100); }
    /// Shows the content at a vertical percentage at once.
    void jumpToPercentVertical(float percent);
    /// Scrolls to the top over `seconds`, easing out when `attenuated`.
    void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
    /// Scrolls to the bottom over `seconds`, easing out when `attenuated`.
    void scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
    /// Scrolls to a vertical percentage over `seconds`, easing out when `attenuated`.
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    /// Scrolls by `pages` heights of the view (negative: towards the top) over `seconds`, stopping at the ends;
    /// a second call during the movement goes on from where the first was heading.
    void scrollByPages(float pages, float seconds);
    /// Returns the vertical percentage shown (0 top, 100 bottom).
    float getScrolledPercentVertical() const;
    /// Returns true while a finger drags the content.
    bool isDragging() const { return m_dragging; }
    /// Returns true while a timed scroll, inertia or bounce-back moves the content.
    bool isAutoScrolling() const { return m_autoScrolling || m_coasting; }

    /// Takes part in a touch that began on a child widget.
    void interceptTouch(TouchEventType type, Touch* touch);

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void setContentSize(const Size& size) override;
    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToFrame) override;

protected:
    ScrollView();
    bool onTouchBegan(const Vec2& worldPoint) override;
    void onTouchMoved(const Vec2& worldPoint, const Vec2& previous) override;
    void onTouchEnded(const Vec2& worldPoint) override;
    void onTouchCancelled() override;
    bool onScroll(float notches) override;

private:
    float minY() const;
    void setInnerY(float y);
    void startAutoScroll(float targetY, float seconds, bool attenuated);
    void release();
    void notify(EventType type);

    Layout* m_inner = nullptr;
    Direction m_direction = Direction::VERTICAL;
    bool m_bounce = true;
    bool m_scrollBar = true;
    EventCallback m_eventCallback;
    bool m_touching = false;
    bool m_dragging = false;
    float m_dragDistance = 0;
    float m_velocity = 0;
    double m_lastMoveTime = 0;
    bool m_coasting = false;
    bool m_autoScrolling = false;
    float m_autoFrom = 0, m_autoTo = 0, m_autoElapsed = 0, m_autoDuration = 0;
    bool m_autoAttenuated = false;
};

} // namespace engine
