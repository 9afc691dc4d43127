#include "popups/CoinCounter.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "popups/ButtonFactory.h"

#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

engine::MenuItemSprite* makeCoinCounter(engine::Label*& label, std::function<void()> pressed) {
    label = nullptr;
    auto* counter = getButtonMade("add-dollar-button.png", [pressed = std::move(pressed)](engine::Ref*) {
        GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
        if (pressed) pressed();
    });
    if (!counter) return nullptr;
    // The shared maker: the amount grows with larger text like every other text.
    label = createDisplayFontLabel("", 22.0f);
    if (!label) return counter;
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->enableOutline(engine::Color4B(30, 30, 11, 255), 3);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // The picture's coin sits at its left end; the amount is centred on the rest.
    label->setPosition(counter->getContentSize().width * 0.55f, counter->getContentSize().height / 2);
    counter->addChild(label, 1);
    showCoinBalance(label, false);
    return counter;
}

void showCoinBalance(engine::Label* label, bool pulse) {
    if (!label) return;
    label->setString(GameController::getInstance()->getCoinsFormat(me_iCoinCount));
    label->setTextColor(me_iCoinCount <= 50 ? engine::Color4B{255, 0, 0, 255} : engine::Color4B::WHITE);
    if (!pulse) return;
    label->stopAllActions();
    label->setScale(1.0f);
    label->runAction(engine::Sequence::create(engine::ScaleTo::create(0.4f, 1.2f), engine::ScaleTo::create(0.4f, 1.0f)));
}
