/*
 * Scrolls an inner container vertically inside a clipped view. Dragging, coasting after a release
 * and timed scrolling all move it through setInnerY(), which also reports movement and arrival at
 * either end. A touch stops any running motion; on release the view springs back, coasts or rests,
 * and update() carries the motion on each frame. m_autoScrolling and m_coasting say which motion
 * is active, and starting a timed scroll ends coasting.
 */
#include "engine/ui/ScrollView.h"

#include "engine/base/Director.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kBounceBackSeconds = 0.3f;
constexpr float kMinCoastSpeed = 20.0f;
constexpr float kCoastDecayPerSecond = 0.02f; // fraction of the speed left after one second of coasting
} // namespace

ScrollView::ScrollView() {
    m_inner = Layout::create();
    // Calls the base version by name, because this class's own addChild() puts nodes into m_inner.
    Layout::addChild(m_inner, 0);
}

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    view->init();
    view->setClippingEnabled(true);
    view->setTouchEnabled(true);
    view->autorelease();
    return view;
}

void ScrollView::addChild(Node* child) {
    m_inner->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    m_inner->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    m_inner->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    m_inner->addChild(child, localZOrder, name);
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // Coasting and timed scrolling advance only in update(), so it has to be scheduled.
    scheduleUpdate();
}

// The inner position that shows the top of the content; 0 shows the bottom. A view 400 high with
// 1000 of content gives -600.
float ScrollView::minY() const {
    return getContentSize().height - m_inner->getContentSize().height;
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    if (m_inner) setInnerContainerSize(m_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // The container is at least as large as the view, which keeps minY() at or below 0. Changing
    // the size, here or through setContentSize(), also returns to the top.
    m_inner->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    setInnerY(minY());
}

void ScrollView::setInnerY(float y) {
    const float before = m_inner->getPositionY();
    m_inner->setPosition(0, y);
    if (y == before) return;
    notify(EventType::SCROLLING);
    // The end events fire on crossing the limit, so moving further past an end does not repeat
    // them.
    if (y <= minY() && before > minY()) notify(EventType::SCROLL_TO_TOP);
    if (y >= 0 && before < 0) notify(EventType::SCROLL_TO_BOTTOM);
}

void ScrollView::notify(EventType type) {
    if (m_eventCallback) m_eventCallback(this, type);
}

float ScrollView::getScrolledPercentVertical() const {
    const float range = -minY();
    if (range <= 0) return 0;
    // 0 is the top and 100 the bottom: with minY() at -600, a position of -450 gives 25. The clamp
    // hides overscroll.
    return std::clamp((m_inner->getPositionY() - minY()) / range * 100.0f, 0.0f, 100.0f);
}

void ScrollView::jumpToPercentVertical(float percent) {
    m_autoScrolling = m_coasting = false;
    // The inverse of getScrolledPercentVertical(): 25 percent of a -600 range is -600 * 0.75 =
    // -450.
    setInnerY(minY() * (1.0f - std::clamp(percent, 0.0f, 100.0f) / 100.0f));
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    startAutoScroll(minY() * (1.0f - std::clamp(percent, 0.0f, 100.0f) / 100.0f), seconds, attenuated);
}

void ScrollView::scrollByPages(float pages, float seconds) {
    // A page keeps a sliver of the last one in view, so the eye finds its place.
    const float from = m_autoScrolling ? m_autoTo : m_inner->getPositionY();
    // Counts from the pending target if a scroll is running, so quick repeated calls add up. In a
    // view 400 high a page is 340.
    const float target = std::clamp(from + pages * getContentSize().height * 0.85f, std::min(minY(), 0.0f), 0.0f);
    startAutoScroll(target, seconds, true);
}

bool ScrollView::onScroll(float notches) {
    if (m_direction == Direction::NONE || m_dragging) return false;
    // One notch moves about a row of a list; away from the player shows what lies above.
    constexpr float kNotch = 90.0f;
    // Two notches up from -450 give -630, which is clamped to a minY() of -600.
    const float target = std::clamp(m_inner->getPositionY() - notches * kNotch, std::min(minY(), 0.0f), 0.0f);
    startAutoScroll(target, 0.0f, false);
    return true;
}

void ScrollView::startAutoScroll(float targetY, float seconds, bool attenuated) {
    m_coasting = false;
    // Zero time jumps at once but still sends both end events. It also means m_autoDuration is
    // above 0 whenever update() divides by it.
    if (seconds <= 0) {
        setInnerY(targetY);
        m_autoScrolling = false;
        notify(EventType::AUTOSCROLL_ENDED);
        notify(EventType::SCROLLING_ENDED);
        return;
    }
    m_autoScrolling = true;
    m_autoFrom = m_inner->getPositionY();
    m_autoTo = targetY;
    m_autoElapsed = 0;
    m_autoDuration = seconds;
    m_autoAttenuated = attenuated;
}

void ScrollView::interceptTouch(TouchEventType type, Touch* touch) {
    if (!isTouchEnabled() || !isEnabled()) return;
    switch (type) {
    case TouchEventType::BEGAN:
        m_touchId = touch->getId();
        onTouchBegan(touch->getLocation());
        break;
    case TouchEventType::MOVED:
        onTouchMoved(touch->getLocation(), touch->getPreviousLocation());
        break;
    case TouchEventType::ENDED:
        m_touchId = -1;
        onTouchEnded(touch->getLocation());
        break;
    case TouchEventType::CANCELED:
        m_touchId = -1;
        onTouchCancelled();
        break;
    }
}

bool ScrollView::onTouchBegan(const Vec2&) {
    m_touching = true;
    m_dragging = false;
    m_dragDistance = 0;
    m_velocity = 0;
    m_autoScrolling = m_coasting = false;
    m_lastMoveTime = Director::getInstance()->getTotalTime();
    return true;
}

void ScrollView::onTouchMoved(const Vec2& worldPoint, const Vec2& previous) {
    if (!m_touching || m_direction == Direction::NONE) return;
    // Both points are converted, so the content follows the finger even when the view is scaled.
    const float dy = convertToNodeSpace(worldPoint).y - convertToNodeSpace(previous).y;
    // Sums absolute movement, so going back and forth also counts towards the threshold. Until it
    // is passed, the content stays put.
    m_dragDistance += std::fabs(dy);
    if (!m_dragging && m_dragDistance > kDragThreshold) {
        m_dragging = true;
        notify(EventType::SCROLLING_BEGAN);
    }
    if (!m_dragging) return;
    const float y = m_inner->getPositionY();
    float next = y + dy;
    if (m_bounce) {
        // From -5, a move of 20 would reach 15, past the end, so half is applied and it lands on
        // 5. Beyond half a view height of overscroll the content stops following.
        if (next < minY() || next > 0) next = y + dy * 0.5f; // resistance past the ends
        if (next < minY() - 0.5f * getContentSize().height || next > 0.5f * getContentSize().height) next = y;
    } else {
        next = std::clamp(next, minY(), 0.0f);
    }
    const double now = Director::getInstance()->getTotalTime();
    // Events closer together than a sixtieth of a second would otherwise give a huge or infinite
    // velocity.
    const float dt = static_cast<float>(std::max(now - m_lastMoveTime, 1.0 / 60.0));
    m_velocity = (next - y) / dt;
    m_lastMoveTime = now;
    setInnerY(next);
}

void ScrollView::onTouchEnded(const Vec2&) {
    if (!m_touching) return;
    release();
}

void ScrollView::onTouchCancelled() {
    if (m_touching) release();
}

void ScrollView::release() {
    m_touching = false;
    const bool dragged = m_dragging;
    m_dragging = false;
    const float y = m_inner->getPositionY();
    // Springing back comes before coasting. A touch that never became a drag has zero velocity, so
    // inside the limits it ends without an event.
    if (y < minY() || y > 0) {
        notify(y > 0 ? EventType::BOUNCE_BOTTOM : EventType::BOUNCE_TOP);
        startAutoScroll(std::clamp(y, minY(), 0.0f), kBounceBackSeconds, true);
    } else if (std::fabs(m_velocity) > kMinCoastSpeed) {
        m_coasting = true;
    } else if (dragged) {
        notify(EventType::SCROLLING_ENDED);
    }
}

void ScrollView::update(float dt) {
    if (m_autoScrolling) {
        m_autoElapsed += dt;
        const float t = std::min(1.0f, m_autoElapsed / m_autoDuration);
        // The cubic curve starts fast and slows towards the target: halfway through the time, 87.5
        // percent of the way is done.
        const float eased = m_autoAttenuated ? 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t) : t;
        setInnerY(m_autoFrom + (m_autoTo - m_autoFrom) * eased);
        if (t >= 1.0f) {
            m_autoScrolling = false;
            notify(EventType::AUTOSCROLL_ENDED);
            notify(EventType::SCROLLING_ENDED);
        }
    } else if (m_coasting) {
        float next = m_inner->getPositionY() + m_velocity * dt;
        // Raising to the power dt makes the decay independent of frame rate: half a second leaves
        // about 14 percent of the speed.
        m_velocity *= std::pow(kCoastDecayPerSecond, dt);
        const bool past = next < minY() || next > 0;
        if (past && !m_bounce) next = std::clamp(next, minY(), 0.0f);
        setInnerY(next);
        if (past || std::fabs(m_velocity) < kMinCoastSpeed) {
            m_coasting = false;
            if (past && m_bounce) {
                // With bounce on, the content may overshoot for a frame and is then pulled back.
                // SCROLLING_ENDED follows when that scroll finishes, so it isn't sent here.
                startAutoScroll(std::clamp(next, minY(), 0.0f), kBounceBackSeconds, true);
            } else {
                notify(EventType::SCROLLING_ENDED);
            }
        }
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToFrame) {
    Layout::visit(renderer, parentToFrame);
    const Size& view = getContentSize();
    const float inner = m_inner->getContentSize().height;
    if (!m_scrollBar || !isVisible() || inner <= view.height) return;
    // The bar has the same share of the view as the view has of the content: 400 of 1000 gives
    // 160, never under 20. At 0 percent it sits at y 240, at 100 percent at 0.
    const float barHeight = std::max(20.0f, view.height * view.height / inner);
    const float barY = (view.height - barHeight) * (1.0f - getScrolledPercentVertical() / 100.0f);
    const AffineTransform nodeToFrame = parentToFrame * getNodeToParentTransform();
    // Drawn after Layout::visit() has popped its clip, so the bar lies on top of the content.
    renderer.drawQuad(nodeToFrame * AffineTransform::translation(view.width - 6, barY), Size(4, barHeight),
                      Color4B(128, 128, 128, static_cast<uint8_t>(150 * getDisplayedOpacity() / 255)));
}

} // namespace engine
