#include "UiFixture.h"

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class MenuTest : public engine::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_normal = square(40);
        m_selected = square(40);
        m_item = MenuItemSprite::create(m_normal, m_selected, [this](Ref* sender) {
            ++m_clicks;
            m_sender = sender;
        });
        m_item->setPosition(100, 100);
        m_item->setTag(7);
        m_item->setName("play");
        m_menu = Menu::create(m_item);
        m_menu->setPosition(Vec2::ZERO);
        scene->addChild(m_menu);
        frames(1);
    }
    Sprite* m_normal = nullptr;
    Sprite* m_selected = nullptr;
    MenuItemSprite* m_item = nullptr;
    Menu* m_menu = nullptr;
    int m_clicks = 0;
    Ref* m_sender = nullptr;
};
} // namespace

TEST_F(MenuTest, TapActivatesTheItemUnderTheFinger) {
    tap(Vec2(110, 90));
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(m_sender, m_item);
    EXPECT_EQ(static_cast<MenuItem*>(m_sender)->getTag(), 7);
    EXPECT_EQ(m_menu->getChildByName("play"), m_item);
    tap(Vec2(200, 200)); // beside the item
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(MenuTest, PressShowsTheSelectedLookAndSlidingOffCancels) {
    director->injectTouch(TouchPhase::Began, 0, Vec2(100, 100));
    frames(1);
    EXPECT_TRUE(m_item->isSelected());
    EXPECT_TRUE(m_selected->isVisible());
    EXPECT_FALSE(m_normal->isVisible());
    director->injectTouch(TouchPhase::Moved, 0, Vec2(300, 300));
    frames(1);
    EXPECT_FALSE(m_item->isSelected());
    EXPECT_TRUE(m_normal->isVisible());
    director->injectTouch(TouchPhase::Ended, 0, Vec2(300, 300));
    frames(1);
    EXPECT_EQ(m_clicks, 0);
}

TEST_F(MenuTest, DisabledItemsHiddenItemsAndDisabledMenusIgnoreTaps) {
    const std::vector<std::function<void(bool)>> switches = {
        [this](bool on) { m_item->setEnabled(on); },
        [this](bool on) { m_item->setVisible(on); },
        [this](bool on) { m_menu->setEnabled(on); },
        [this](bool on) { m_menu->setVisible(on); },
    };
    for (const auto& turn : switches) {
        turn(false);
        tap(Vec2(100, 100));
        EXPECT_EQ(m_clicks, 0);
        turn(true);
    }
    tap(Vec2(100, 100));
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(MenuTest, AGreyedItemWithAReasonAnswersATapButKeepsItsLook) {
    Sprite* disabled = square(40);
    m_item->setDisabledImage(disabled);
    int reasons = 0;
    m_item->setDisabledCallback([&reasons](Ref*) { ++reasons; });
    tap(Vec2(100, 100));
    EXPECT_EQ(m_clicks, 1) << "enabled, the item does what it does";
    EXPECT_EQ(reasons, 0);
    m_item->setEnabled(false);
    director->injectTouch(TouchPhase::Began, 0, Vec2(100, 100));
    frames(1);
    EXPECT_TRUE(disabled->isVisible()) << "no pressed look on a greyed item";
    EXPECT_FALSE(m_selected->isVisible());
    director->injectTouch(TouchPhase::Ended, 0, Vec2(100, 100));
    frames(1);
    EXPECT_EQ(reasons, 1);
    EXPECT_EQ(m_clicks, 1);
    EXPECT_TRUE(disabled->isVisible());
    m_menu->setEnabled(false);
    tap(Vec2(100, 100));
    EXPECT_EQ(reasons, 1) << "a switched-off menu answers nothing";
}

TEST_F(MenuTest, DisabledLookAndItemsFromFiles) {
    Sprite* disabled = square(40);
    m_item->setDisabledImage(disabled);
    m_item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(m_normal->isVisible());
    EXPECT_EQ(MenuItemImage::create("missing.png", "box.png"), nullptr);
    MenuItemImage* fromFiles = MenuItemImage::create("box.png", "box.png");
    ASSERT_NE(fromFiles, nullptr);
    EXPECT_EQ(fromFiles->getContentSize(), Size(40, 40));
}
