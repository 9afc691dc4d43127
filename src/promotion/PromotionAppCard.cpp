/*
 * Builds the card of a promoted app in one pass at creation and opens the app's store address when
 * either of its buttons is tapped. The height is shared out first: the texts are measured, the
 * install button gets a fixed share, and the icon takes what remains within its limits. A cursor
 * then runs down from the top edge to place icon, title and description, while the install button
 * is placed from the bottom edge. Both buttons use the same callback, which reads the address
 * stored at the start of the build.
 */
#include "promotion/PromotionAppCard.h"

#include "app/GameController.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "localisation/LangLabel.h"
#include "popups/PopUpFrame.h"
#include "popups/ButtonFactory.h"
#include "promotion/PromotionIcons.h"

#include <algorithm>

using engine::Color4B;
using engine::Vec2;

namespace {
constexpr float kIconTopGap = 30.0f;
constexpr float kGap = 12.0f;
constexpr float kBottomGap = 14.0f;
// Share of the box's height the install button may take.
constexpr float kButtonShare = 0.22f;
constexpr float kMinIconSide = 64.0f;
constexpr float kMaxIconSide = 270.0f;
// Two lines of the description.
constexpr float kMaxDescHeight = 70.0f;
} // namespace

PromotionAppCard* PromotionAppCard::create(const PromotedApp& app, const std::string& iconFile, float boxScaleY,
                                           bool withTitle) {
    auto* card = new PromotionAppCard();
    // Only a failing base node makes this fail; missing pictures do not. The card is not in the
    // autorelease pool yet, so it is deleted directly.
    if (!card->initCard(app, iconFile, boxScaleY, withTitle)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool PromotionAppCard::initCard(const PromotedApp& app, const std::string& iconFile, float boxScaleY,
                                bool withTitle) {
    if (!engine::Node::init()) return false;
    m_strAppUrl = app.appUrl;
    auto* box = engine::Sprite::create("large_box.png");
    // Without the box picture, the fallback size still gives the layout below real dimensions, so
    // the card appears without its background.
    const engine::Size picture = box ? box->getContentSize() : engine::Size(580.0f, 340.0f);
    const engine::Size size(picture.width, picture.height * boxScaleY);
    setContentSize(size);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    if (box) {
        box->setScale(1.0f, boxScaleY);
        box->setPosition(size.width / 2, size.height / 2);
        addChild(box, 0);
    }
    auto* menu = engine::Menu::create();
    menu->setPosition(Vec2::ZERO);
    addChild(menu, 2);
    const auto open = [this](engine::Ref*) { InstallBtnCallBack(); };

    // Top down: icon, title, description, and the install button in the box's lower band; the icon takes the room
    // the texts and the button leave.
    if (withTitle) {
        m_pTitle = engine::Label::createWithTTF(app.title, kDisplayFont, 35.0f,
                                                engine::Size(size.width - 50.0f, 0.0f), engine::TextHAlignment::CENTER);
    }
    auto* desc = engine::Label::createWithSystemFont(app.desc, kSystemFont, 27.0f,
                                                     engine::Size(size.width - 50.0f, 0.0f),
                                                     engine::TextHAlignment::CENTER);
    const float buttonBand = size.height * kButtonShare + kBottomGap;
    const float texts = (m_pTitle ? m_pTitle->getContentSize().height : 0.0f) +
                        (desc ? std::min(desc->getContentSize().height, kMaxDescHeight) : 0.0f);
    // Three gaps are reserved, though the cursor below uses one and a half of them; the rest
    // separates the description from the button. With a 340-point box, a 40-point title and a
    // 70-point description: the band is 74.8 + 14 = 88.8, so the icon gets 340 - 30 - 88.8 - 110 -
    // 36 = 75.2 points.
    const float iconSide =
        std::clamp(size.height - kIconTopGap - buttonBand - texts - 3.0f * kGap, kMinIconSide, kMaxIconSide);
    engine::Texture* icon = PromotionIcons::loadCachedIcon(iconFile);
    m_bHasIcon = icon != nullptr;
    float y = size.height - kIconTopGap;
    if ((m_pIconBtn = PromotionIcons::createIconButton(icon, iconSide, open))) {
        m_pIconBtn->setAnchorPoint(Vec2(0.5f, 1.0f));
        m_pIconBtn->setPosition(size.width / 2, y);
        menu->addChild(m_pIconBtn);
    }
    // The icon's room is used up even when its button could not be made, so the texts keep their
    // places. In the example above the title's top is at 310 - 87.2 = 222.8 and the description's
    // at 176.8.
    y -= iconSide + kGap;
    if (m_pTitle) {
        m_pTitle->setTextColor(Color4B(255, 244, 55, 255));
        m_pTitle->enableOutline(Color4B(196, 56, 63, 255), 3);
        m_pTitle->setAnchorPoint(Vec2(0.5f, 1.0f));
        m_pTitle->setPosition(size.width / 2, y);
        addChild(m_pTitle, 1);
        y -= m_pTitle->getContentSize().height + kGap / 2;
    }
    if (desc) {
        desc->setTextColor(Color4B(255, 255, 255, 255));
        desc->setAnchorPoint(Vec2(0.5f, 1.0f));
        desc->setPosition(size.width / 2, y);
        addChild(desc, 1);
    }
    if ((m_pInstallBtn = getButtonMade("medium_button.png", open))) {
        // In a 340-point box the button may be 74.8 points high: a picture 100 high is scaled to
        // 0.748, one 60 high keeps its size. The inner max keeps a zero height from becoming the
        // divisor.
        const engine::Size button = m_pInstallBtn->getContentSize();
        // The button keeps to the box's lower band however much room the texts took.
        m_pInstallBtn->setScale(std::min(1.0f, size.height * kButtonShare / std::max(button.height, 1.0f)));
        m_pInstallBtn->setAnchorPoint(Vec2(0.5f, 0.0f));
        m_pInstallBtn->setPosition(size.width / 2, kBottomGap);
        if (auto* label = createLangLabel("Install", 40.0f)) {
            // Styled, fitted and placed as every text button's label is.
            label->setName("label");
            label->enableOutline(Color4B(53, 126, 32, 255), 3);
            m_pInstallBtn->addChild(label);
            setButtonText(m_pInstallBtn, label->getString());
        }
        menu->addChild(m_pInstallBtn);
    }
    return true;
}

void PromotionAppCard::InstallBtnCallBack() {
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    engine::Platform::openURL(m_strAppUrl);
}
