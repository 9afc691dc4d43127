#include "ads/FreeCoinsPopUp.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "popups/CoinFlight.h"
#include "popups/PopUpFrame.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using engine::Vec2;

namespace {
constexpr float kFrameHeight = 840.0f;
GameController* game() { return GameController::getInstance(); }
} // namespace

FreeCoinsPopUp::FreeCoinsPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    const float titleSize = getLangFontSize(me_Language, 60.0f, {{"TAMIL", 46.0f}, {"MALAYALAM", 46.0f}, {"BANGLA", 52.0f}});
    const PopUpFrame frame = buildPopUpFrame(this, "FreeCoins", titleSize, kFrameHeight);
    const engine::Rect bg = frame.bgRect;
    auto* message = createLangLabel("VideoMsg", 50.0f);
    styleLabel(message, PopUpColours::kWhite, PopUpColours::kBrownOutline, 3);
    float y = frame.headerBottom - 25.0f;
    y -= placeMessage(this, message, y, bg.size.width - 100.0f, 130.0f) + 20.0f;
    if (auto* box = engine::Sprite::create("large_box.png")) {
        const engine::Size size = box->getContentSize();
        box->setPosition(0.0f, y - size.height / 2);
        addChild(box, 2);
        addSpriteAt(box, "popup-coins-images.png", Vec2(size.width * 0.36f, size.height / 2 + 10.0f), 1);
        if (auto* video = addSpriteAt(box, "video-image.png", Vec2(size.width * 0.76f, size.height * 0.62f), 2))
            video->setScale(0.8f);
        if (auto* amount = createDisplayFontLabel(getTimesPrefix() + std::to_string(kReward), 60.0f)) {
            styleLabel(amount, PopUpColours::kWhite, PopUpColours::kBrownOutline, 3);
            centreLabel(amount);
            // Under the video, clear of the coins on its left (larger text and the high-contrast ring included).
            const float ring = 2.0f * amount->getOutlineSize();
            amount->setScale(getLabelFitFactor(amount, size.width * 0.26f - ring, 0.0f));
            amount->setPosition(size.width * 0.78f, size.height * 0.25f);
            box->addChild(amount, 3);
        }
        y -= size.height;
    }
    auto* menu = addPopUpMenu(this, 3);
    m_pWatchBtn = makeTextButton("large_button_1.png", "Watch", 55.0f,
                                 [this](engine::Ref* sender) { watchVideoBtnCallback(sender); });
    if (m_pWatchBtn) {
        m_pWatchBtn->setTag(1);
        m_pWatchBtn->setPosition(0.0f, (y + bg.getMinY() + 30.0f) / 2);
        setButtonActive(m_pWatchBtn, game()->isVideoAdsAvailable());
        menu->addChild(m_pWatchBtn);
    }
    m_pCloseBtn = addCloseButton(menu, bg, [this](engine::Ref* sender) { OnButtonPressed(sender); });
    m_videoListeners.listen({[this] { videoAdsAvailble(); }, [this] { onVideoAdSuccess(); },
                             [this] { onVideoAdFailure(); }});
}

FreeCoinsPopUp::~FreeCoinsPopUp() = default;

void FreeCoinsPopUp::OnButtonPressed(engine::Ref* sender) {
    game()->playSFX("Sound/sfx_button_click.mp3");
    if (isCloseTag(sender)) closeWithResult("close");
}

void FreeCoinsPopUp::watchVideoBtnCallback(engine::Ref* /*sender*/) {
    if (m_bRewardGranted) return;
    game()->playSFX("Sound/sfx_button_click.mp3");
    game()->showVideoAd();
}

void FreeCoinsPopUp::videoAdsAvailble() {
    engine::log("videoAdsAvailble");
    if (!m_bRewardGranted) setButtonActive(m_pWatchBtn, true);
}

void FreeCoinsPopUp::onVideoAdFailure() {
    engine::log("onVideoAdFailure");
    if (!game()->isVideoAdsAvailable()) setButtonActive(m_pWatchBtn, false);
}

void FreeCoinsPopUp::onVideoAdSuccess() {
    // One payment per pop-up: it is closing, and a second success must not pay again.
    if (m_bRewardGranted) return;
    m_bRewardGranted = true;
    game()->playSFX("Sound/sfx_coin_collect.mp3");
    payCoins(kReward);
    engine::log("onVideoAdSuccess->%d", me_iCoinCount);
    setButtonActive(m_pWatchBtn, false);
    coinAddAnimation();
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseDelay), engine::CallFunc::create([this] {
                                           if (m_pCloseBtn) m_pCloseBtn->setEnabled(true);
                                           closeWithResult("close");
                                           game()->showInterstial();
                                       })));
}

void FreeCoinsPopUp::coinAddAnimation() {
    if (m_pCloseBtn) m_pCloseBtn->setEnabled(false);
    const Vec2 start = m_pWatchBtn ? m_pWatchBtn->getPosition() : Vec2::ZERO;
    runCoinFlight(this, start, convertToNodeSpace(getCoinCounterPoint()));
}
