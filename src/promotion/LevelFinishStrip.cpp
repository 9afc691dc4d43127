/*
 * Builds one button per icon address in the game controller's level-finish list and opens the app
 * address with the same index when a button is pressed. Pictures are taken from the icon cache,
 * and no download is started here. An empty list makes initStrip fail, and create then deletes the
 * half-built node.
 */
#include "promotion/LevelFinishStrip.h"

#include "app/GameController.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "promotion/PromotionIcons.h"

LevelFinishStrip* LevelFinishStrip::create(const engine::Rect& frame) {
    auto* strip = new LevelFinishStrip();
    if (!strip->initStrip(frame)) {
        delete strip;
        return nullptr;
    }
    strip->autorelease();
    return strip;
}

bool LevelFinishStrip::initStrip(const engine::Rect& frame) {
    if (!engine::Node::init()) return false;
    const auto& icons = GameController::getInstance()->m_promotion.levelFinishGames.iconUrls;
    const int count = static_cast<int>(icons.size());
    if (count == 0) return false;
    auto* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu);
    for (int index = 0; index < count; ++index) {
        engine::Texture* icon = PromotionIcons::loadCachedIcon("gamesIcon" + std::to_string(index + 1) + ".png");
        auto* button = PromotionIcons::createStripButton(
            index, icon, [this](engine::Ref* sender) { moreGamesBtnCallback(sender); });
        if (!button) continue;
        const float height = button->getContentSize().height;
        // Centres the row for any count: three buttons stand at -127.8, 0 and 127.8 from the
        // frame's middle. A button that could not be made leaves its place empty, as `count` still
        // includes it.
        button->setPosition(frame.getMidX() + (index - (count - 1) * 0.5f) * kSpacing,
                            frame.getMinY() - kGapBelowFrame - height / 2);
        menu->addChild(button);
        m_vButtons.push_back(button);
    }
    return true;
}

void LevelFinishStrip::moreGamesBtnCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::MenuItemSprite*>(sender);
    if (!button) return;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    const auto& apps = GameController::getInstance()->m_promotion.levelFinishGames.appUrls;
    const int index = button->getTag();
    // The row was sized by the icon list, so the tag is checked against the length of the address
    // list.
    if (index >= 0 && index < static_cast<int>(apps.size())) engine::Platform::openURL(apps[index]);
}
