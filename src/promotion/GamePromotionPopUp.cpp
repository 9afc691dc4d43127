/*
 * Builds a framed advert for the app held in the game controller's promotion data, laid out around
 * the node's own origin. The constructor reads that data, so the app must have been chosen before
 * the pop-up is created. Positions and width limits follow from the background's scaled size.
 * Install presses are handed on to the card, while the close button ends the pop-up with a result.
 */
#include "promotion/GamePromotionPopUp.h"

#include "app/GameController.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "localisation/LangLabel.h"
#include "popups/ButtonFactory.h"
#include "popups/PopUpFrame.h"
#include "promotion/PromotionAppCard.h"

#include <algorithm>

using engine::Vec2;

namespace {
// The box grows upwards for this pop-up, leaving room for a large icon.
constexpr float kBoxScaleY = 1.6f;
} // namespace

GamePromotionPopUp::GamePromotionPopUp(CloseCallback closeCallback) : PopUp(std::move(closeCallback)) {
    // Used as the frame size when the background picture cannot be created, so the layout below
    // still has numbers to work with.
    engine::Size frame(576.0f, 752.0f);
    if (auto* bg = engine::Sprite::create("PopUp_Bg.png")) {
        bg->setScale(bg->getScale() - 0.2f);
        addChild(bg);
        frame = bg->getBoundingBox().size;
    }
    const PromotedApp& app = GameController::getInstance()->m_promotion.popupPromotion;
    if (auto* top = engine::Sprite::create("PopUp_Top.png")) {
        top->setPosition(0.0f, frame.height / 2);
        addChild(top, 1);
    }
    // The header carries the app's name, as every pop-up's header carries its title; the card below then
    // shows it only once.
    if (auto* title = createDisplayFontLabel(toUpperAscii(app.title), 50.0f)) {
        styleLabel(title, PopUpColours::kTitle, PopUpColours::kTitleOutline, 3);
        centreLabel(title);
        fitLabel(title, frame.width - 200.0f, 70.0f);
        title->setPosition(0.0f, frame.height / 2 + 6.0f);
        addChild(title, 2);
    }
    m_popUpContentRect = engine::Rect(-frame.width / 2, -frame.height / 2, frame.width, frame.height);
    if ((m_pCard = PromotionAppCard::create(app, "popupPromoIcon.png", kBoxScaleY, false))) {
        // Shrinks a card that is too wide but never enlarges one: a frame 576 wide leaves 516, so
        // a card 645 wide gets 0.8 and one 400 wide stays at 1.
        const float fit = std::min(1.0f, (frame.width - 60.0f) / m_pCard->getContentSize().width);
        m_pCard->setScale(fit);
        m_pCard->setPosition(0.0f, -10.0f);
        addChild(m_pCard, 2);
    }
    m_pCloseBtn = getButtonMade("close_button.png", [this](engine::Ref* sender) { OnButtonPressed(sender); });
    if (m_pCloseBtn) {
        m_pCloseBtn->setTag(0);
        m_pCloseBtn->setName(kCloseButtonName);
        m_pCloseBtn->setPosition(frame.width / 2 - 30.0f, frame.height / 2 - 10.0f);
        auto* menu = engine::Menu::create(m_pCloseBtn);
        menu->setPosition(Vec2::ZERO);
        addChild(menu, 3);
    }
}

void GamePromotionPopUp::InstallCallBack() {
    if (m_pCard) m_pCard->InstallBtnCallBack();
}

void GamePromotionPopUp::OnButtonPressed(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::MenuItemSprite*>(sender);
    // Any other sender is turned away before the click is heard.
    if (!button || button->getTag() != 0) return;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    closeWithResult("close");
}
