#include "UiFixture.h"

#include "engine/ui/Button.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class ButtonTest : public engine::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_button = Button::create("box.png", "box.png");
        ASSERT_NE(m_button, nullptr);
        m_button->setPosition(200, 200);
        m_button->addClickEventListener([this](Ref*) { ++m_clicks; });
        scene->addChild(m_button);
        frames(1);
    }
    Button* m_button = nullptr;
    int m_clicks = 0;
};
} // namespace

TEST_F(ButtonTest, ClickZoomsWhilePressedAndCallsBackOnRelease) {
    m_button->setPressedActionEnabled(true);
    m_button->setTitleText("Play");
    director->injectTouch(TouchPhase::Began, 0, Vec2(205, 195));
    frames(1);
    EXPECT_TRUE(m_button->isHighlighted());
    EXPECT_FLOAT_EQ(m_button->getRendererNormal()->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(m_button->getTitleRenderer()->getScale(), 1.1f);
    EXPECT_EQ(m_clicks, 0);
    director->injectTouch(TouchPhase::Ended, 0, Vec2(205, 195));
    frames(1);
    EXPECT_EQ(m_clicks, 1);
    EXPECT_FLOAT_EQ(m_button->getRendererNormal()->getScale(), 1.0f);
    EXPECT_EQ(m_button->getTitleText(), "Play");
}

TEST_F(ButtonTest, ReleasingOutsideDisabledOrUntouchableDoesNotClick) {
    drag(Vec2(200, 200), Vec2(350, 350));
    EXPECT_EQ(m_clicks, 0);
    m_button->setEnabled(false);
    tap(Vec2(200, 200));
    m_button->setEnabled(true);
    m_button->setTouchEnabled(false);
    tap(Vec2(200, 200));
    EXPECT_EQ(m_clicks, 0);
    m_button->setTouchEnabled(true);
    tap(Vec2(200, 200));
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(Button::create("missing.png"), nullptr);
}
