#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

using namespace engine;
using ScrollEvent = engine::ScrollView::EventType;

namespace {
class ScrollViewTest : public engine::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_view = ScrollView::create();
        m_view->setDirection(ScrollView::Direction::VERTICAL);
        m_view->setContentSize(Size(200, 200));
        m_view->setInnerContainerSize(Size(200, 800));
        m_view->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        m_view->setPosition(100, 100);
        m_view->addEventListener([this](Ref*, ScrollEvent type) { m_events.push_back(type); });
        scene->addChild(m_view);
        frames(1);
    }
    int count(ScrollEvent type) const { return static_cast<int>(std::count(m_events.begin(), m_events.end(), type)); }

    ScrollView* m_view = nullptr;
    std::vector<ScrollEvent> m_events;
};
} // namespace

TEST_F(ScrollViewTest, StartsAtTheTopAndJumpsToPercentages) {
    EXPECT_FLOAT_EQ(m_view->getScrolledPercentVertical(), 0);
    EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, -600);
    m_view->jumpToBottom();
    EXPECT_FLOAT_EQ(m_view->getScrolledPercentVertical(), 100);
    EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, 0);
    m_view->jumpToPercentVertical(25);
    EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, -450);
    m_view->jumpToPercentVertical(140); // clamped
    EXPECT_FLOAT_EQ(m_view->getScrolledPercentVertical(), 100);
}

TEST_F(ScrollViewTest, TimedScrollEasesToItsTargetAndReportsTheEnd) {
    m_view->scrollToPercentVertical(50, 0.5f, true);
    director->advanceTime(0.25);
    const float halfway = m_view->getScrolledPercentVertical();
    EXPECT_GT(halfway, 25); // eased out: more than half the way at half the time
    EXPECT_LT(halfway, 50);
    EXPECT_EQ(count(ScrollEvent::SCROLLING_ENDED), 0);
    director->advanceTime(0.3);
    EXPECT_FLOAT_EQ(m_view->getScrolledPercentVertical(), 50);
    EXPECT_EQ(count(ScrollEvent::SCROLLING_ENDED), 1);
    EXPECT_EQ(count(ScrollEvent::AUTOSCROLL_ENDED), 1);
    m_view->scrollToBottom(0.2f, false);
    director->advanceTime(0.3);
    EXPECT_FLOAT_EQ(m_view->getScrolledPercentVertical(), 100);
    EXPECT_EQ(count(ScrollEvent::SCROLL_TO_BOTTOM), 1);
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithTheFingerAndEndsWithAnEvent) {
    m_view->jumpToBottom();
    drag(Vec2(200, 250), Vec2(200, 130)); // finger down by 120: the content follows
    director->advanceTime(2.0);           // let any coasting settle
    EXPECT_LT(m_view->getScrolledPercentVertical(), 100 - 120.0f / 6.0f + 0.5f);
    EXPECT_EQ(count(ScrollEvent::SCROLLING_BEGAN), 1);
    EXPECT_EQ(count(ScrollEvent::SCROLLING_ENDED), 1);
    EXPECT_FALSE(m_view->isAutoScrolling());
}

TEST_F(ScrollViewTest, BounceSpringsBackAndNoBounceClampsAtTheEnds) {
    m_view->jumpToBottom();
    drag(Vec2(200, 150), Vec2(200, 250)); // pulls past the bottom
    director->advanceTime(1.0);
    EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, 0);
    EXPECT_GE(count(ScrollEvent::BOUNCE_BOTTOM), 1);

    m_view->setBounceEnabled(false);
    director->injectTouch(TouchPhase::Began, 0, Vec2(200, 150));
    frames(1);
    director->injectTouch(TouchPhase::Moved, 0, Vec2(200, 280));
    frames(1);
    EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, 0); // never past the end
    director->injectTouch(TouchPhase::Ended, 0, Vec2(200, 280));
    frames(1);
}

TEST_F(ScrollViewTest, ButtonsInsideClickOnTapButScrollOnDrag) {
    Button* button = Button::create("box.png");
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    button->setPosition(100, 700); // near the top of the content, visible at first
    m_view->addChild(button);
    frames(1);
    tap(Vec2(200, 200));
    EXPECT_EQ(clicks, 1);
    drag(Vec2(200, 200), Vec2(200, 260)); // finger up: the content moves up, towards its bottom
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(m_view->getScrolledPercentVertical(), 0);

    m_view->jumpToTop();
    m_view->setTouchEnabled(false);
    drag(Vec2(250, 280), Vec2(250, 150));
    EXPECT_FLOAT_EQ(m_view->getScrolledPercentVertical(), 0);
}

TEST_F(ScrollViewTest, ChildrenOutsideTheViewCannotBeTapped) {
    Button* hidden = Button::create("box.png");
    int clicks = 0;
    hidden->addClickEventListener([&](Ref*) { ++clicks; });
    hidden->setPosition(100, 100); // bottom of the content: scrolled out of view at the top position
    m_view->addChild(hidden);
    frames(1);
    const Vec2 where = hidden->convertToWorldSpace(Vec2(20, 20));
    tap(where);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, PagesMoveAViewAtATimeAndStopAtTheEnds) {
    // The view is 200 high over 800 of content: a page is 85% of the view, 170.
    m_view->scrollByPages(1, 0.2f);
    m_view->scrollByPages(1, 0.2f); // pressed again mid-way: from where the first was heading
    director->advanceTime(0.3);
    EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, -600 + 340);
    for (int i = 0; i < 5; ++i) m_view->scrollByPages(1, 0.0f);
    EXPECT_FLOAT_EQ(m_view->getScrolledPercentVertical(), 100);
    m_view->scrollByPages(-1, 0.0f);
    EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, -170);
    EXPECT_GE(count(ScrollEvent::SCROLLING_ENDED), 2);
}

TEST_F(ScrollViewTest, TheWheelScrollsTheListUnderThePointerOnly) {
    director->injectScroll(Vec2(200, 200), -2); // towards the player: further down the content
    frames(1);
    EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, -600 + 180);
    director->injectScroll(Vec2(200, 200), 10);
    frames(1);
    EXPECT_FLOAT_EQ(m_view->getScrolledPercentVertical(), 0) << "stops at the top";
    director->injectScroll(Vec2(20, 20), -1); // beside the view
    frames(1);
    EXPECT_FLOAT_EQ(m_view->getScrolledPercentVertical(), 0);

    // A button inside does not take the turn from its list; a list that takes no touches takes no turns.
    Button* button = Button::create("box.png");
    button->setPosition(100, 700);
    m_view->addChild(button);
    frames(1);
    director->injectScroll(Vec2(200, 200), -1);
    frames(1);
    EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, -600 + 90);
    m_view->setTouchEnabled(false);
    director->injectScroll(Vec2(200, 200), -1);
    frames(1);
    EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().y, -600 + 90);
}
