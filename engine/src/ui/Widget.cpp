/*
 * Turns raw touches on a scene node into presses and clicks. One listener accepts a touch, shows
 * it to the enclosing scroll view if there is one, and passes it to the virtual onTouch methods,
 * which keep the highlight and run the callbacks. m_touchId holds the finger being followed until
 * it ends or is cancelled, so a second finger is refused. m_pressCancelled marks a press that is
 * over although its finger may still be down; the handlers for moves and the lift then return at
 * once.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "ui/Visibility.h"

namespace engine {

namespace {

// The edges count as inside: in a 100 by 40 box the local point (100, 40) hits and (101, 20)
// misses.
bool insideNode(const Node* node, const Vec2& worldPoint) {
    const Vec2 local = node->convertToNodeSpace(worldPoint);
    const Size& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}
} // namespace

Widget::Widget() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

// Turning touch off leaves the listener registered and only makes it refuse new touches; a press
// under way runs on.
void Widget::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    if (enabled && isRunning()) registerListener();
}

void Widget::setSwallowTouches(bool swallow) {
    m_swallow = swallow;
    if (m_listener) m_listener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (!enabled && m_highlighted) onTouchCancelled();
}

// Clipping ancestors are checked too, so the part of a widget that is scrolled out of a clipping
// layout cannot be pressed.
bool Widget::hitTest(const Vec2& worldPoint) const {
    if (!insideNode(this, worldPoint)) return false;
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* layout = dynamic_cast<const Layout*>(node);
        if (layout && layout->isClippingEnabled() && !insideNode(layout, worldPoint)) return false;
    }
    return true;
}

void Widget::onEnter() {
    Node::onEnter();
    if (m_touchEnabled) registerListener();
}

void Widget::onExit() {
    if (m_highlighted) onTouchCancelled();
    Node::onExit();
}

void Widget::registerListener() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Entering the scene again or re-enabling touch must not add a second listener, or one touch
    // would be handled twice. A new one is made only when the dispatcher holds none for this
    // widget.
    if (m_listener && dispatcher->hasListener(m_listener.get())) return;
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(m_swallow);
    m_listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (!m_touchEnabled || !m_enabled || m_touchId >= 0 || !shownInRunningScene(this)) return false;
        if (!hitTest(touch->getLocation()) || !onTouchBegan(touch->getLocation())) return false;
        m_touchId = touch->getId();
        if (ScrollView* scroll = enclosingScrollView()) scroll->interceptTouch(TouchEventType::BEGAN, touch);
        return true;
    };
    m_listener->onTouchMoved = [this](Touch* touch, Event*) {
        // The scroll view gets the move first, so isDragging() already takes it into account;
        // after the cancel, onTouchMoved() returns at once.
        if (ScrollView* scroll = enclosingScrollView()) {
            scroll->interceptTouch(TouchEventType::MOVED, touch);
            if (scroll->isDragging() && m_highlighted) onTouchCancelled(); // the finger scrolls the list instead
        }
        onTouchMoved(touch->getLocation(), touch->getPreviousLocation());
    };
    m_listener->onTouchEnded = [this](Touch* touch, Event*) {
        m_touchId = -1;
        if (ScrollView* scroll = enclosingScrollView()) scroll->interceptTouch(TouchEventType::ENDED, touch);
        onTouchEnded(touch->getLocation());
    };
    m_listener->onTouchCancelled = [this](Touch* touch, Event*) {
        m_touchId = -1;
        if (ScrollView* scroll = enclosingScrollView()) scroll->interceptTouch(TouchEventType::CANCELED, touch);
        onTouchCancelled();
    };
    m_listener->onScroll = [this](const Vec2& location, float notches) {
        if (!m_touchEnabled || !m_enabled || !shownInRunningScene(this) || !hitTest(location)) return false;
        return onScroll(notches);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(m_listener.get(), this);
}

bool Widget::onScroll(float) { return false; }

ScrollView* Widget::enclosingScrollView() const {
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* scroll = dynamic_cast<ScrollView*>(node)) return scroll;
    return nullptr;
}

void Widget::onPressStateChanged(bool) {}

void Widget::onClicked() {}

bool Widget::onTouchBegan(const Vec2&) {
    m_highlighted = true;
    m_pressCancelled = false;
    onPressStateChanged(true);
    if (m_touchCallback) m_touchCallback(this, TouchEventType::BEGAN);
    return true;
}

// A press may slide off and back on: the highlight follows the finger, and MOVED is reported
// either way.
void Widget::onTouchMoved(const Vec2& worldPoint, const Vec2&) {
    if (m_pressCancelled) return;
    const bool inside = hitTest(worldPoint);
    if (inside != m_highlighted) {
        m_highlighted = inside;
        onPressStateChanged(inside);
    }
    if (m_touchCallback) m_touchCallback(this, TouchEventType::MOVED);
}

void Widget::onTouchEnded(const Vec2& worldPoint) {
    if (m_pressCancelled) return;
    // A lift outside the widget, or while the highlight is off, is reported as CANCELED and gives
    // no click.
    const bool clicked = m_highlighted && hitTest(worldPoint);
    m_highlighted = false;
    onPressStateChanged(false);
    // Keep this widget alive through callbacks that may remove it from the tree.
    RefPtr<Widget> self(this);
    if (m_touchCallback) m_touchCallback(this, clicked ? TouchEventType::ENDED : TouchEventType::CANCELED);
    if (clicked) {
        if (m_clickCallback) m_clickCallback(this);
        onClicked();
    }
}

// May run twice for one press, as when a list drag cancels it and the touch itself is cancelled
// later; wasActive lets CANCELED through only the first time.
void Widget::onTouchCancelled() {
    const bool wasActive = !m_pressCancelled;
    m_pressCancelled = true;
    if (m_highlighted) {
        m_highlighted = false;
        onPressStateChanged(false);
    }
    if (wasActive && m_touchCallback) m_touchCallback(this, TouchEventType::CANCELED);
}

} // namespace engine
