/*
 * Shows a gift of coins and pays it on Claim. The constructor reads and clamps the amount, lays
 * the parts out around the pop-up's centre and makes the button; claimButtonPressed() then adds
 * the coins to the global balance, saves it, starts the flight and schedules the close. Payment is
 * complete before the animation begins, so the flight and the delay are display only. Closing
 * through OnButtonPressed() pays nothing.
 */
#include "world/GiftClaimPopUp.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "popups/CoinFlight.h"
#include "world/PlacePopUpLook.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>

using engine::Color4B;
using engine::Vec2;

GiftClaimPopUp::GiftClaimPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    const engine::Rect bg = PlacePopUpLook::addBackground(this, false);
    if (auto* message = createLabelBasedOnLang("GiftMsg", 45.0f)) {
        PlacePopUpLook::style(message, Color4B::WHITE, Color4B(196, 56, 63, 255), 3);
        // A height of 0 lets the label grow downwards from its top anchor as the text wraps,
        // whatever the language's length.
        message->setDimensions(bg.size.width - 80.0f, 0.0f);
        message->setAnchorPoint(Vec2(0.5f, 1.0f));
        message->setPosition(0.0f, bg.getMaxY() - 60.0f);
        addChild(message, 2);
    }
    if (auto* box = engine::Sprite::create("large_box.png")) {
        box->setScale(box->getScale() + 0.3f);
        box->setPosition(0.0f, 55.0f);
        box->setVisible(false);
        addChild(box, 1);
    }
    auto* coins = engine::Sprite::create("popup-coins-images.png");
    // Places the amount when the coins picture is missing; otherwise the picture's lower edge,
    // measured after scaling, takes over.
    float coinsBottom = -120.0f;
    if (coins) {
        coins->setScale(1.2f);
        coins->setPosition(0.0f, 60.0f);
        addChild(coins, 2);
        coinsBottom = coins->getBoundingBox().getMinY();
    }
    m_fCoinStartY = 10.0f;
    // A hostile or damaged stored amount never takes coins away nor overflows the balance.
    const int stored = engine::Preferences::getInstance()->getIntegerForKey("predict_Coins", kDefaultReward);
    // A stored -50 becomes 0 and 5000000 becomes 1000000; with nothing stored, the default of 25
    // passes through.
    m_iReward = std::clamp(stored, 0, 1000000);
    if (auto* amount = createDisplayFontLabel(getTimesPrefix() + std::to_string(m_iReward), 60.0f)) {
        PlacePopUpLook::style(amount, Color4B::WHITE, Color4B(206, 85, 44, 255), 2);
        // Under the heap, where the coins cannot hide the figure.
        amount->setAnchorPoint(Vec2(0.5f, 1.0f));
        amount->setPosition(0.0f, coinsBottom - 10.0f);
        addChild(amount, 3);
    }
    m_pClaimBtn = getButtonMade("Claim", 35.0f);
    PlacePopUpLook::addBottomButton(this, m_pClaimBtn, bg);
}

engine::Label* GiftClaimPopUp::createLabelBasedOnLang(const std::string& tag, float fontSize) {
    return createLangLabel(tag, fontSize);
}

engine::MenuItemSprite* GiftClaimPopUp::getButtonMade(const std::string& tag, float fontSize) {
    return PlacePopUpLook::makeButton(createLabelBasedOnLang(tag, fontSize),
                                      [this](engine::Ref* sender) { claimButtonPressed(sender); });
}

void GiftClaimPopUp::claimButtonPressed(engine::Ref* /*sender*/) {
    // The coins are paid once, however often the button is reached before it is disabled.
    if (m_bClaimed) return;
    // The flag is set and the new balance flushed before the animation starts, so quitting the
    // game during the flight does not lose the coins.
    m_bClaimed = true;
    me_iCoinCount += m_iReward;
    auto* prefs = engine::Preferences::getInstance();
    prefs->setIntegerForKey("Coins", me_iCoinCount);
    prefs->flush();
    if (m_pClaimBtn) {
        m_pClaimBtn->setEnabled(false);
        m_pClaimBtn->setOpacity(150);
    }
    // Must come before the close is scheduled, because it sets m_fFlightSeconds: a flight of 1.2
    // seconds closes the pop-up after 3.0, while the initial 0 would close it after 1.8.
    coinAddAnimation();
    runAction(engine::Sequence::create(engine::DelayTime::create(m_fFlightSeconds + 1.8f),
                                       engine::CallFunc::create([this] { coinAnimationDoneClosePopUp(); })));
}

void GiftClaimPopUp::coinAddAnimation() {
    // The counter's point is in world space; the flight runs in the pop-up's own (scaled, centred) space.
    const Vec2 target = convertToNodeSpace(getCoinCounterPoint());
    m_fFlightSeconds = runCoinFlight(this, Vec2(0.0f, m_fCoinStartY), target);
}

void GiftClaimPopUp::removeSprite(engine::Node* coin) {
    if (coin) coin->removeFromParent();
}

void GiftClaimPopUp::coinAnimationDoneClosePopUp() {
    closeWithResult("close");
    // Runs after the close and goes through the controller, so it uses no member of this pop-up.
    GameController::getInstance()->showInterstial();
}

void GiftClaimPopUp::OnButtonPressed(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || node->getTag() != 0) return;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    closeWithResult("close");
}
