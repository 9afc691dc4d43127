/*
 * Runs the reward part of the pop-up: the gift of a fifth level, the rewarded video and the
 * collecting of the coins. The amount due is kept in m_iReward, which enableClaimButton raises
 * when a gift opens and both payouts read. The video adds that amount to the stored balance at
 * once; Next adds it to the running balance, starts the coin flight and closes the pop-up after a
 * delay. The flags m_bVideoUsed and m_bCollected keep each payout to a single run.
 */
#include "world/LevelCompletePopUp.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "goals/AchievementManager.h"
#include "goals/DailyMissionManager.h"
#include "popups/CoinFlight.h"
#include "popups/ComfortSettings.h"
#include "world/StatsManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

void LevelCompletePopUp::OnButtonPressed(engine::Ref* sender) { NextButtonCallBack(sender); }

// Either button may be null when its picture is missing, hence the checks. The DoubleCoin button
// is left alone, since its state follows the video.
void LevelCompletePopUp::setButtonsEnabled(bool next, bool close) {
    if (m_pNextBtn) m_pNextBtn->setEnabled(next);
    if (m_pCloseBtn) m_pCloseBtn->setEnabled(close);
}

void LevelCompletePopUp::enableClaimButton() {
    auto* stats = StatsManager::getInstance();
    const std::string country = stats->getCurrentCountry();
    const int played = stats->getPlayedLevelCountForCountries(country);
    // Only a real fifth completion opens a gift; a bar that reached 100 for no level pays nothing extra.
    if (played <= 0 || played % 5 != 0) {
        // No box is going to open, so the player can leave at once; on the gift path this waits
        // until the end of showGiftBox.
        setButtonsEnabled(true, true);
        return;
    }
    // The gift index counts from zero and the unlocked total from one: with 10 levels played,
    // index 1 is marked claimed and the total becomes 2.
    stats->updateIsClaimedGiftInLangForCountries(country, played / 5 - 1);
    stats->updateUnlockedGiftsCountInLangForCountries(country, played / 5);
    AchievementManager::getInstance()->OnAchievementUpdate("giftbox", 1);
    AchievementManager::getInstance()->CheckAllAchievementsComplete();
    DailyMissionManager::getInstance()->OnDailyMissionUpdate("giftbox", 1);
    DailyMissionManager::getInstance()->CheckAllDailyMissionsComplete();

    auto* newGift = createLabelBasedOnLang("NewGift", 35.0f);
    if (newGift) {
        newGift->setTextColor(engine::Color4B(255, 244, 55, 255));
        newGift->enableOutline(engine::Color4B(196, 56, 63, 255), 3);
        newGift->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
        newGift->setPosition(0.0f, m_largeRect.getMaxY() - 10.0f);
        addChild(newGift, 2);
    }
    // Raised before the jump starts, because showGiftBox prints this amount and both payouts use
    // it: 5 + 25 gives 30.
    m_iReward += kGiftReward;
    m_bGiftOpened = true;
    // One callback serves both branches, so the box still opens, and the buttons still come on,
    // when the gift icon is missing.
    auto* show = engine::CallFunc::create([this] { showGiftBox(); });
    if (m_pGiftIcon)
        m_pGiftIcon->runAction(
            engine::Sequence::create(engine::JumpBy::create(ComfortSettings::getMotionTime(0.7f), engine::Vec2::ZERO, 100.0f, 1), show));
    else
        runAction(engine::Sequence::create(engine::DelayTime::create(0.7f), show));
}

void LevelCompletePopUp::showGiftBox() {
    GameController::getInstance()->playSFX("Sound/sfx_gift_unlock.mp3");
    // The opened box takes the middle of the large box; the bar it came from has done its work.
    if (m_pGiftBar) m_pGiftBar->setVisible(false);
    if (m_pGiftBadge) m_pGiftBadge->setVisible(false);
    if (m_pGiftIcon) {
        m_pGiftIcon->setTexture("gift-box2.png");
        m_pGiftIcon->setScale(1.0f);
        m_pGiftIcon->setPosition(0.0f, m_largeRect.getMidY() + 25.0f);
    }
    if (m_pGiftRewardLabel) {
        m_pGiftRewardLabel->setString(engine::formatString("+ %d", m_iReward));
        m_pGiftRewardLabel->setVisible(true);
    }
    if (m_pGiftCoins) m_pGiftCoins->setVisible(true);
    setButtonsEnabled(true, true);
}

void LevelCompletePopUp::doubleCoinBtnClick(engine::Ref* /*sender*/) {
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    GameController::getInstance()->showVideoAd();
}

bool LevelCompletePopUp::isVideoAdAvailable() { return GameController::getInstance()->isVideoAdsAvailable(); }

void LevelCompletePopUp::videoAdsAvailble() {
    // The event can arrive after the payout or after collecting; the flag then keeps the button
    // off.
    if (m_pDoubleBtn && !m_bVideoUsed) m_pDoubleBtn->setEnabled(true);
}

void LevelCompletePopUp::onVideoAdSuccess() {
    // One payout per pop-up: a second success (or one after collecting) changes nothing.
    if (m_bVideoUsed) return;
    // Pays one extra share only; the regular share still comes from NextButtonCallBack. With 100
    // coins and a reward of 30, the balance becomes 130 here and 160 after Next, which matches the
    // doubled 60 on the label.
    const int reward = m_iReward;
    m_bVideoUsed = true;
    if (m_pRewardLabel) m_pRewardLabel->setString(engine::formatString("%d", 2 * reward));
    if (m_pGiftRewardLabel && m_pGiftRewardLabel->isVisible())
        m_pGiftRewardLabel->setString(engine::formatString("+ %d", 2 * reward));
    auto* prefs = engine::Preferences::getInstance();
    prefs->setIntegerForKey("Coins", prefs->getIntegerForKey("Coins") + reward);
    // The global count has to follow the stored one, since NextButtonCallBack adds to the global
    // and writes it back; a stale value there would wipe out the video's share.
    me_iCoinCount = prefs->getIntegerForKey("Coins");
    prefs->flush();
    if (m_pDoubleBtn) m_pDoubleBtn->setEnabled(false);
}

void LevelCompletePopUp::onVideoAdFailure() {
    // A failed video does not end the offer: the button stays as it is while another video is
    // ready.
    if (m_pDoubleBtn && !isVideoAdAvailable()) m_pDoubleBtn->setEnabled(false);
}

engine::Vec2 LevelCompletePopUp::getCoinStartPoint() const {
    // The gift coins are the start only once the opened box shows its amount; otherwise the flight
    // leaves from the plain coin icon.
    const bool gift = m_pGiftRewardLabel && m_pGiftRewardLabel->isVisible() && m_pGiftCoins;
    const engine::Node* icon = gift ? static_cast<const engine::Node*>(m_pGiftCoins) : m_pCoinIcon;
    if (!icon) return engine::Vec2::ZERO;
    // Both icons live in this pop-up's space (the coin icon through its collection node at the origin).
    return icon->getPosition() - engine::Vec2(20.0f, 0.0f);
}

void LevelCompletePopUp::NextButtonCallBack(engine::Ref* /*sender*/) {
    if (m_bCollected) return;
    // Set before anything is paid, so a second press during the 1.7 second wait neither pays again
    // nor schedules another close.
    m_bCollected = true;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    me_iCoinCount += m_iReward;
    auto* prefs = engine::Preferences::getInstance();
    prefs->setIntegerForKey("Coins", me_iCoinCount);
    prefs->flush();
    if (m_pNextBtn) m_pNextBtn->setEnabled(false);
    if (m_pDoubleBtn) m_pDoubleBtn->setEnabled(false);
    // Closes the video payout as well: a success reported after this point returns early in
    // onVideoAdSuccess.
    m_bVideoUsed = true;
    coinAddAnimation(getCoinStartPoint());
    runAction(engine::Sequence::create(engine::DelayTime::create(1.7f),
                                       engine::CallFunc::create([this] { coinAnimationDoneClosePopUp(); })));
}

void LevelCompletePopUp::coinAddAnimation(const engine::Vec2& start) {
    if (m_pCloseBtn) m_pCloseBtn->setEnabled(false);
    // The counter lies outside this pop-up, so its point is converted to the pop-up's own space,
    // the one `start` is given in.
    runCoinFlight(this, start, convertToNodeSpace(getCoinCounterPoint()));
}

void LevelCompletePopUp::removeSprite(engine::Node* coin) {
    if (coin) coin->removeFromParent();
}

void LevelCompletePopUp::coinAnimationDoneClosePopUp() {
    if (m_pCloseBtn) m_pCloseBtn->setEnabled(true);
    closeWithResult("levelcomplete_close");
}
