#include "goals/DailyRewardPopUp.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "goals/AchievementManager.h"
#include "goals/DayRule.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "popups/CoinFlight.h"
#include "popups/PopUpFrame.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using engine::Vec2;

namespace {

engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

std::string dayKey(int day) { return engine::formatString("REWARD_DAY_%d", day); }

void setStreakDay(int day) {
    for (int i = 1; i <= 7; ++i)
        prefs()->setBoolForKey(dayKey(i), i == day);
    prefs()->flush();
}

std::string collectText(int reward) {
    return LanguageTranslator::getInstance()->getTranslatorStringWithTag("Collect") + engine::formatString(" %d", reward);
}

constexpr float kTileGap = 5.0f;
constexpr float kFrameHeight = 940.0f;
// The tile frame is the large box stretched to hold two rows of tiles with their captions.
constexpr float kBoxStretch = 1.5f;

} // namespace

bool DailyRewardPopUp::checkRewardAvailability(std::time_t now) {
    const DayRule::Elapsed elapsed = DayRule::classifySince(prefs()->getStringForKey("REWARD_START_TIME"), now);
    const bool available = elapsed != DayRule::Elapsed::SameDay;
    if (elapsed == DayRule::Elapsed::MissedDays) setStreakDay(1);
    prefs()->setBoolForKey("DailyRewardAvailable", available);
    me_bDailyRewardAvailable = available;
    prefs()->flush();
    return available;
}

int DailyRewardPopUp::getStoredStreakDay() {
    for (int i = 1; i <= 7; ++i)
        if (prefs()->getBoolForKey(dayKey(i))) return i;
    return 1;
}

DailyRewardPopUp::DailyRewardPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    const PopUpFrame frame = buildPopUpFrame(this, "DailyReward", me_Language == "KANNADA" ? 50.0f : 60.0f, kFrameHeight);
    m_bgRect = frame.bgRect;

    auto* message = createLangLabel("DailyRewardMsg", 45.0f);
    styleLabel(message, PopUpColours::kWhite, PopUpColours::kBrownOutline, 3);
    centreLabel(message);
    fitLabel(message, std::min(m_bgRect.size.width - 100.0f, getWidthBesideClose(m_bgRect)), 70.0f);
    if (message) {
        message->setPosition(0.0f, frame.headerBottom - 30.0f);
        addChild(message, 2);
    }

    auto* box = engine::Sprite::create("large_box.png");
    engine::Size boxSize(580.0f, 340.0f * kBoxStretch);
    const float boxTop = frame.headerBottom - 70.0f;
    if (box) {
        box->setScaleY(kBoxStretch);
        boxSize = box->getBoundingBox().size;
        box->setPosition(0.0f, boxTop - boxSize.height / 2);
        addChild(box, 1);
    }
    createDailyBonusItems(Vec2(-boxSize.width / 2, boxTop));
    buildButtons(boxTop - boxSize.height);
    checkForDailyReward();
    m_videoListeners.listen({[this] { videoAdsAvailble(); }, [this] { onVideoAdSuccess(); },
                             [this] { onVideoAdFailure(); }});
}

DailyRewardPopUp::~DailyRewardPopUp() = default;

void DailyRewardPopUp::createDailyBonusItems(const Vec2& origin) {
    for (int day = 1; day <= 7; ++day) {
        auto* tile = engine::Sprite::create("daily_reward_Norm.png");
        if (!tile) {
            m_dayItems.push_back(nullptr);
            continue;
        }
        const engine::Size size = tile->getContentSize();
        const int row = day <= 4 ? 0 : 1, column = day <= 4 ? day - 1 : day - 5;
        // The second row of three sits centred under the four of the first.
        const float x = origin.x + 15.0f + size.width / 2 + column * (size.width + kTileGap) +
                        (row == 1 ? size.width / 2 + kTileGap : 0.0f);
        const float y = origin.y - 30.0f - size.height / 2 - row * (size.height + 60.0f);
        tile->setPosition(x, y);
        tile->setCascadeOpacityEnabled(true);
        addChild(tile, 2);
        if (auto* icon = addSpriteAt(tile, "big-coins.png", Vec2(size.width / 2, size.height / 2 + 20.0f), 2)) {
            icon->setScale(icon->getScale() - 0.1f);
            icon->setName("Icon");
        }
        if (auto* amount = createDisplayFontLabel(engine::formatString("%d", kDayAmounts[day - 1]), 40.0f)) {
            centreLabel(amount);
            amount->setName("reward");
            amount->setPosition(size.width / 2, size.height / 2 - 38.0f);
            tile->addChild(amount, 3);
        }
        const std::string caption =
            LanguageTranslator::getInstance()->getTranslatorStringWithTag("Day") + engine::formatString(" %d", day);
        if (auto* label = createLangTextLabel(caption, 30.0f, true, true)) {
            styleLabel(label, PopUpColours::kWhite, PopUpColours::kBrownOutline, 2);
            centreLabel(label);
            fitLabel(label, size.width, 40.0f); // one line under its tile: wrapped, neighbours ran together
            label->setPosition(x, y - size.height / 2 - 24.0f);
            addChild(label, 2);
        }
        m_dayItems.push_back(tile);
    }
}

void DailyRewardPopUp::buildButtons(float boxBottom) {
    auto* menu = addPopUpMenu(this, 2);
    m_pCollectBtn = makeTextButton("large_button.png", "Collect", 35.0f, [this](engine::Ref*) { OnCollectButtonPressed(); },
                                   "Collect");
    float y = boxBottom - 20.0f;
    if (m_pCollectBtn) {
        m_pCollectBtn->setTag(0);
        const engine::Size size = m_pCollectBtn->getContentSize();
        y -= size.height / 2;
        m_pCollectBtn->setPosition(0.0f, y);
        if (auto* icon = addSpriteAt(m_pCollectBtn, "big-coins.png", Vec2(size.width - 70.0f, size.height / 2 + 4.0f), 2)) {
            icon->setScale(icon->getScale() - 0.3f);
            icon->setName("Icon");
        }
        menu->addChild(m_pCollectBtn);
        y -= size.height / 2;
    }
    m_pDoubleBtn = makeTextButton("medium_button.png", "doubleReward", 30.0f, [this](engine::Ref*) { doublecoinBtnCallback(); });
    if (m_pDoubleBtn) {
        m_pDoubleBtn->setTag(0);
        m_pDoubleBtn->setPosition(0.0f, y - 10.0f - m_pDoubleBtn->getContentSize().height / 2);
        menu->addChild(m_pDoubleBtn);
        setButtonActive(m_pDoubleBtn, GameController::getInstance()->isVideoAdsAvailable());
    }
    m_pCloseBtn = addCloseButton(menu, m_bgRect, [this](engine::Ref*) { OnCollectButtonPressed(); });
}

void DailyRewardPopUp::UpdateBonusDay() { m_iStreakDay = getStoredStreakDay(); }

void DailyRewardPopUp::checkForDailyReward() {
    UpdateBonusDay();
    updateRewardClaimedItems();
    m_iReward = kDayAmounts[static_cast<size_t>(m_iStreakDay - 1)];
    // The collect label is written with the amount before the icon moves in beside it.
    if (m_pCollectBtn) {
        setButtonText(m_pCollectBtn, collectText(m_iReward), "Collect");
        if (auto* label = m_pCollectBtn->getChildByName("Collect")) label->setPositionX(label->getPositionX() - 25.0f);
    }
    engine::Sprite* tile = m_dayItems[static_cast<size_t>(m_iStreakDay - 1)];
    if (!tile) return;
    tile->setTexture("daily_reward_Select.png");
    if (auto* amount = tile->getChildByName<engine::Label>("reward")) amount->enableOutline(engine::Color4B(23, 117, 150, 255), 2);
    const engine::Node* icon = tile->getChildByName("Icon");
    const float iconY = icon ? icon->getPositionY() : tile->getContentSize().height / 2;
    if (auto* glow = addSpriteAt(tile, "coins_glow.png", Vec2(tile->getContentSize().width / 2, iconY), 1)) {
        glow->setName("coinglow");
    }
}

void DailyRewardPopUp::updateRewardClaimedItems() {
    for (int day = 1; day < m_iStreakDay; ++day) {
        engine::Sprite* tile = m_dayItems[static_cast<size_t>(day - 1)];
        if (!tile) continue;
        tile->setOpacity(150);
        if (auto* tick = addSpriteAt(this, "right-image.png", tile->getPosition(), 3)) tick->setName("coinglow");
    }
}

void DailyRewardPopUp::setEnableButtons(bool enable) {
    setButtonActive(m_pDoubleBtn, enable);
    setButtonActive(m_pCollectBtn, enable);
    if (m_pCloseBtn) m_pCloseBtn->setEnabled(enable);
}

void DailyRewardPopUp::OnButtonPressed(engine::Ref* sender) {
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    if (isCloseTag(sender)) closeWithResult("close");
}

void DailyRewardPopUp::OnCollectButtonPressed() {
    // Collect and close are one press: whichever comes first pays, a second one nothing.
    if (m_bCollected) return;
    m_bCollected = true;
    GameController::getInstance()->playSFX("Sound/sfx_coin_collect.mp3");
    me_bDailyRewardAvailable = false;
    prefs()->setBoolForKey("DailyRewardAvailable", false);
    payCoins(m_iReward);
    setEnableButtons(false);
    runAction(engine::Sequence::create(engine::CallFunc::create([this] { coinAddAnimation(); }),
                                       engine::DelayTime::create(kCloseDelay),
                                       engine::CallFunc::create([this] { coinAnimationDoneClosePopUp(); })));
    prefs()->setStringForKey("REWARD_START_TIME", DayRule::formatMoment(DayRule::now()));
    UpdateDailyBonusCycle();
    AchievementManager::getInstance()->OnAchievementUpdate("dailybonus", 1);
    AchievementManager::getInstance()->CheckAllAchievementsComplete();
}

void DailyRewardPopUp::UpdateDailyBonusCycle() { setStreakDay(m_iStreakDay % 7 + 1); }

void DailyRewardPopUp::coinAddAnimation() {
    if (m_pCloseBtn) m_pCloseBtn->setEnabled(false);
    Vec2 start = Vec2::ZERO;
    if (m_pCollectBtn) {
        const engine::Rect box = m_pCollectBtn->getBoundingBox();
        start = Vec2(box.getMinX() + 30.0f, box.getMidY());
    }
    runCoinFlight(this, start, convertToNodeSpace(getCoinCounterPoint()));
}

void DailyRewardPopUp::coinAnimationDoneClosePopUp() {
    closeWithResult("close");
    if (m_pCloseBtn) m_pCloseBtn->setEnabled(true);
    GameController::getInstance()->showInterstial();
}

void DailyRewardPopUp::doublecoinBtnCallback() {
    if (m_bCollected || m_bDoubled || m_bWaitingForVideo) return;
    m_bWaitingForVideo = true;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    GameController::getInstance()->showVideoAd();
    setEnableButtons(false);
}

void DailyRewardPopUp::onVideoAdSuccess() {
    // Only the video this pop-up asked for doubles, and only once; after collecting nothing changes.
    if (!m_bWaitingForVideo || m_bCollected || m_bDoubled) return;
    m_bWaitingForVideo = false;
    m_iReward *= 2;
    if (m_pCollectBtn) {
        setButtonText(m_pCollectBtn, collectText(m_iReward), "Collect");
        if (auto* label = m_pCollectBtn->getChildByName("Collect")) {
            label->setPositionX(label->getPositionX() - 25.0f);
            const float scale = label->getScale();
            label->runAction(engine::Sequence::create(engine::ScaleTo::create(0.4f, scale + 0.2f),
                                                      engine::ScaleTo::create(0.4f, scale)));
        }
    }
    m_bDoubled = true;
    setEnableButtons(true);
    setButtonActive(m_pDoubleBtn, false);
    m_videoListeners.stopListeningForAvailable();
}

void DailyRewardPopUp::onVideoAdFailure() {
    if (!m_bWaitingForVideo || m_bCollected) return;
    m_bWaitingForVideo = false;
    setEnableButtons(true);
    if (!GameController::getInstance()->isVideoAdsAvailable()) setButtonActive(m_pDoubleBtn, false);
}

void DailyRewardPopUp::videoAdsAvailble() {
    if (!m_bDoubled && !m_bCollected && !m_bWaitingForVideo) setButtonActive(m_pDoubleBtn, true);
}
