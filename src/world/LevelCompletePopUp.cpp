#include "world/LevelCompletePopUp.h"

#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/ButtonFactory.h"
#include "popups/ComfortSettings.h"
#include "popups/PopUpFrame.h"
#include "promotion/LevelFinishStrip.h"
#include "world/StatsManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <cmath>

using engine::Color4B;
using engine::Vec2;

namespace {
const Color4B kPlaceNameInk(77, 34, 15, 255);

const char* const kVideoEvents[3] = {"videoAdAvailable", "videoAdSuccess", "videoAdFailure"};
// The gift row rises far enough above the large box's bottom that the gift picture and its badge stay inside
// the box's border.
constexpr float kGiftRowRise = 70.0f;
// The frame's orange rim below its cream face.
constexpr float kCardRim = 36.0f;
// The gift stands this far in from the box's right edge, so the count badge on its corner stays inside.
constexpr float kGiftInset = 45.0f;

void style(engine::Label* label, const Color4B& text, const Color4B& outline, int width) {
    if (!label) return;
    label->setTextColor(text);
    if (width > 0) label->enableOutline(outline, width);
}

void centre(engine::Label* label) {
    if (label) label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
}

engine::Sprite* addSprite(engine::Node* parent, const char* file, const Vec2& position, int z = 0) {
    auto* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

engine::Size sizeOf(const engine::Node* node, float width, float height) {
    if (!node) return {width, height};
    const engine::Rect box = node->getBoundingBox();
    return box.size;
}

} // namespace

LevelCompletePopUp::LevelCompletePopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    auto* prefs = engine::Preferences::getInstance();
    m_bReplay = prefs->getBoolForKey("PlayedAgain");
    const int level = prefs->getIntegerForKey("level");
    if (level > 10 && level % 2 == 0) me_bShowAds = true;

    buildBackground();
    buildRibbon();
    createLocationBar();
    buildButtons();
    createCoinsCollection();
    placeButtonsInCard();
    if (!m_bReplay) createProgressBar();
    registerVideoListeners();
    createMoregamesonLevelComplete();
}

void LevelCompletePopUp::createMoregamesonLevelComplete() {
    if (auto* strip = LevelFinishStrip::create(m_bgRect)) {
        m_pMoreGamesStrip = strip;
        addChild(strip, 2);
    }
}

LevelCompletePopUp::~LevelCompletePopUp() {
    for (auto& listener : m_listeners) {
        if (auto* alive = listener.get())
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(alive);
    }
}

engine::Label* LevelCompletePopUp::createLabelBasedOnLang(const std::string& tag, float fontSize) {
    return createLangLabel(tag, fontSize);
}

void LevelCompletePopUp::buildBackground() {
    m_pBg = engine::Sprite::create("PopUp_Bg.png");
    if (m_pBg) {
        m_pBg->setScale(m_pBg->getScale() - 0.1f);
        m_pBg->setPosition(0.0f, 30.0f);
        m_pBg->setColor(ComfortSettings::getPanelTint());
        addChild(m_pBg);
    }
    const engine::Size bg = sizeOf(m_pBg, 648.0f, 846.0f);
    m_bgRect = engine::Rect(-bg.width / 2, 30.0f - bg.height / 2, bg.width, bg.height);
    m_pTop = addSprite(this, "PopUp_Top.png", Vec2(0.0f, m_bgRect.getMaxY()), 1);
    auto* title = createLabelBasedOnLang("Complete", 60.0f);
    if (title) {
        style(title, Color4B(255, 244, 55, 255), Color4B(196, 56, 63, 255), 3);
        centre(title);
        title->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        const engine::Size header = sizeOf(m_pTop, 640, 150);
        fitHeaderTitle(title, m_bgRect, header.width, header.height);
        title->setPosition(0.0f, m_bgRect.getMaxY());
        addChild(title, 2);
    }
}

void LevelCompletePopUp::buildRibbon() {
    const float width = m_bgRect.size.width - 100.0f;
    const float headerBottom = m_bgRect.getMaxY() - sizeOf(m_pTop, 640, 150).height / 2;
    auto* ribbon = engine::Sprite::create("pixel.png");
    float ribbonHeight = 70.0f;
    if (ribbon) {
        const engine::Size picture = ribbon->getContentSize();
        if (picture.width > 0 && picture.height > 0)
            ribbon->setScale(width / picture.width, ribbonHeight / picture.height);
        ribbon->setColor(engine::Color3B(95, 154, 27));
        ribbon->setPosition(0.0f, headerBottom - 10.0f - ribbonHeight / 2);
        addChild(ribbon);
    }
    m_fRibbonBottom = headerBottom - 10.0f - ribbonHeight;

    auto* stats = StatsManager::getInstance();
    const std::string country = stats->getCurrentCountry();
    const bool india = country == "India";
    std::string text = india ? stats->getCurrentState() : country;
    engine::Label* label = nullptr;
    if (me_Language != "ENGLISH") {
        text = india ? engine::Preferences::getInstance()->getStringForKey("CURR_STATE_TRANSLATE", "India")
                     : LanguageTranslator::getInstance()->getTranslatorStringWithTag(country);
        label = createLangTextLabel(text, 45.0f, false, false);
        if (label) label->setDimensions(width - 20.0f, 150.0f);
    } else {
        label = createLangTextLabel(text, 45.0f, true, false);
        if (label) label->setDimensions(0.0f, 100.0f);
    }
    if (!label) return;
    centre(label);
    style(label, Color4B(255, 255, 255, 255), Color4B(24, 78, 16, 255), 4);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label->setPosition(0.0f, m_fRibbonBottom + ribbonHeight / 2);
    addChild(label, 1);
}

void LevelCompletePopUp::createLocationBar() {
    m_pSmallBox = engine::Sprite::create("small_box.png");
    const engine::Size small = sizeOf(m_pSmallBox, 620, 190);
    const float y = m_fRibbonBottom - 25.0f - small.height / 2;
    if (m_pSmallBox) {
        m_pSmallBox->setPosition(0.0f, y);
        addChild(m_pSmallBox);
    }
    auto* stats = StatsManager::getInstance();
    const std::string names[3] = {stats->getPrevLocation(), stats->getCurLocation(), stats->getNxtLocation()};
    const float left = -small.width / 2 + 30.0f, right = small.width / 2 - 30.0f;
    const float plateHalf = 50.0f;
    const float xs[3] = {left + plateHalf, 0.0f, right - plateHalf};
    for (int i = 0; i < 3; ++i) {
        const bool shown = i == 1 || (!m_bReplay && !names[i].empty());
        if (!shown) continue;
        addSprite(this, "location-image.png", Vec2(xs[i], y + 25.0f), 1);
        if (i != 1) addSprite(this, "arrow-image.png", Vec2((xs[i] + xs[1]) / 2, y + 25.0f), 1);
        auto* label = createLangTextLabel(names[i], i == 1 ? 30.0f : 26.0f, true, false);
        if (!label) continue;
        centre(label);
        // Dark brown on the orange box reads in every comfort mode; white or red on it did not.
        style(label, kPlaceNameInk, Color4B(255, 236, 200, 255), 2);
        // Under its pin: a long name wraps between words rather than shrink past reading.
        const float sideRoom = 2.0f * (small.width / 2 - 16.0f - std::abs(xs[i])); // inside the box's rim
        fitLabel(label, i == 1 ? 250.0f : sideRoom, 80.0f, FitWrap::Always);
        label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        label->setPosition(xs[i], y - 55.0f);
        addChild(label, 2);
    }
    m_fSmallBoxBottom = y - small.height / 2;
}

void LevelCompletePopUp::buildButtons() {
    const float y = m_bgRect.getMinY() - 10.0f - 50.0f;
    // Made, styled and fitted as every text button is.
    auto makeButton = [](const char* tag, float size, const std::function<void(engine::Ref*)>& handler) {
        return makeTextButton("empty_smallButton.png", tag, size, handler);
    };
    m_pNextBtn = makeButton("Next", 40.0f, [this](engine::Ref* sender) { NextButtonCallBack(sender); });
    m_pDoubleBtn = makeButton("DoubleCoin", 30.0f, [this](engine::Ref* sender) { doubleCoinBtnClick(sender); });
    m_pCloseBtn = getButtonMade("close_button.png", [this](engine::Ref* sender) { NextButtonCallBack(sender); });
    if (m_pCloseBtn) m_pCloseBtn->setName(kCloseButtonName);

    auto* menu = engine::Menu::create();
    menu->setPosition(Vec2::ZERO);
    addChild(menu, 3);
    if (m_pNextBtn) {
        m_pNextBtn->setTag(1);
        m_pNextBtn->setPosition(m_bReplay ? 0.0f : 150.0f, y);
        menu->addChild(m_pNextBtn);
    }
    if (m_pDoubleBtn) {
        m_pDoubleBtn->setTag(1);
        m_pDoubleBtn->setPosition(-150.0f, y);
        m_pDoubleBtn->setVisible(!m_bReplay);
        m_pDoubleBtn->setEnabled(!m_bReplay && isVideoAdAvailable());
        // Greyed, it still says why when tapped: no video yet, or the coins were doubled already.
        m_pDoubleBtn->setDisabledCallback([this](engine::Ref*) {
            InterfaceManagerInstance::getInstance()->getInterfaceManager()->ShowToastMessage(
                LanguageTranslator::getInstance()->getTranslatorStringWithTag(m_bVideoUsed ? "AlreadyDoubled"
                                                                                           : "VideoNotReady"));
        });
        menu->addChild(m_pDoubleBtn);
    }
    if (m_pCloseBtn) {
        m_pCloseBtn->setTag(0);
        const engine::Size size = m_pCloseBtn->getContentSize();
        m_pCloseBtn->setPosition(m_bgRect.getMaxX() - 10.0f - size.width / 2,
                                 m_bgRect.getMaxY() - 10.0f - size.height / 2);
        menu->addChild(m_pCloseBtn);
    }
}

void LevelCompletePopUp::placeButtonsInCard() {
    // The frame is taller than what it holds: the buttons take its empty lower band instead of hanging below it.
    const float bandTop = m_largeRect.getMinY() - 10.0f, bandBottom = m_bgRect.getMinY() + kCardRim;
    for (engine::MenuItemSprite* button : {m_pNextBtn, m_pDoubleBtn}) {
        if (!button) continue;
        const float height = button->getBoundingBox().size.height;
        if (bandTop - bandBottom >= height) button->setPositionY((bandTop + bandBottom) / 2);
    }
}

void LevelCompletePopUp::createCoinsCollection() {
    m_pLargeBox = engine::Sprite::create("large_box.png");
    engine::Size large = sizeOf(m_pLargeBox, 640, 350);
    if (m_pLargeBox) {
        m_pLargeBox->setScaleY(m_pLargeBox->getScaleY() - 0.05f);
        large = sizeOf(m_pLargeBox, 640, 332);
    }
    const float centreY = m_fSmallBoxBottom - 10.0f - large.height / 2;
    if (m_pLargeBox) {
        m_pLargeBox->setPosition(0.0f, centreY);
        addChild(m_pLargeBox);
    }
    m_largeRect = engine::Rect(-large.width / 2, centreY - large.height / 2, large.width, large.height);

    // The gift's reward, shown only once the gift box of the level opens.
    m_pGiftRewardLabel = createDisplayFontLabel("+ 25", 50.0f);
    style(m_pGiftRewardLabel, Color4B(255, 255, 255, 255), Color4B(206, 85, 44, 255), 2);
    if (m_pGiftRewardLabel) {
        m_pGiftRewardLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        m_pGiftRewardLabel->setPosition(-30.0f, m_largeRect.getMinY() + 60.0f);
        m_pGiftRewardLabel->setVisible(false);
        addChild(m_pGiftRewardLabel, 2);
    }
    m_pGiftCoins = addSprite(this, "big-coins.png", Vec2(60.0f, m_largeRect.getMinY() + 60.0f), 2);
    if (m_pGiftCoins) {
        m_pGiftCoins->setScale(0.7f);
        m_pGiftCoins->setVisible(false);
    }

    const float lineY = centreY + large.height * 0.2f;
    m_pCoinCollection = engine::Node::create();
    addChild(m_pCoinCollection, 1);
    addSprite(m_pCoinCollection, "shadow.png", Vec2(m_largeRect.getMaxX() - 30.0f - 43.0f, lineY - 40.0f));
    m_pCoinIcon = addSprite(m_pCoinCollection, "big-coins.png", Vec2(m_largeRect.getMaxX() - 30.0f - 43.0f, lineY), 1);
    const float iconLeft = m_pCoinIcon ? m_pCoinIcon->getBoundingBox().getMinX() : m_largeRect.getMaxX() - 116.0f;
    auto* collected = createLabelBasedOnLang("CoinsCollected", 45.0f);
    if (collected) {
        style(collected, Color4B(255, 255, 255, 255), Color4B(75, 34, 16, 255), 2);
        collected->setAnchorPoint(Vec2::ANCHOR_MIDDLE_RIGHT);
        const float right = iconLeft - 30.0f;
        fitLabel(collected, right - (m_largeRect.getMinX() + 30.0f), large.height * 0.35f);
        collected->setPosition(right, lineY);
        m_pCoinCollection->addChild(collected);
    }
    m_iReward = kLevelReward;
    if (m_pCoinIcon) {
        auto* circle = addSprite(m_pCoinIcon, "circle.png",
                                 Vec2(m_pCoinIcon->getContentSize().width, m_pCoinIcon->getContentSize().height), 1);
        if (circle) {
            circle->setScale(circle->getScale() - 0.25f);
            circle->setColor(engine::Color3B(220, 40, 40));
            m_pRewardLabel = createDisplayFontLabel(engine::formatString("%d", m_iReward), 30.0f);
            if (m_pRewardLabel) {
                m_pRewardLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
                m_pRewardLabel->setPosition(circle->getContentSize().width / 2, circle->getContentSize().height / 2);
                circle->addChild(m_pRewardLabel);
            }
        }
    }
    if (m_bReplay) {
        auto* again = createLabelBasedOnLang("CompletedAgain", 45.0f);
        style(again, Color4B(255, 255, 255, 255), Color4B(53, 126, 32, 255), 2);
        if (again) {
            again->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            again->setPosition(0.0f, m_largeRect.getMinY() + 70.0f);
            m_pCoinCollection->addChild(again);
        }
        return;
    }
    m_pGiftBar = engine::Node::create();
    addChild(m_pGiftBar, 1);
    m_pGiftLabel =
        createLabelBasedOnLang("Gift", getLangFontSize(me_Language, 40.0f, {{"MALAYALAM", 25.0f}, {"BANGLA", 25.0f}}));
    style(m_pGiftLabel, Color4B(255, 255, 255, 255), Color4B(75, 34, 16, 255), 2);
    if (m_pGiftLabel) {
        m_pGiftLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        m_pGiftLabel->setPosition(m_largeRect.getMinX() + 30.0f, m_largeRect.getMinY() + kGiftRowRise);
        m_pGiftBar->addChild(m_pGiftLabel, 1);
    }
}

void LevelCompletePopUp::createProgressBar() {
    const float lineY = m_largeRect.getMinY() + kGiftRowRise;
    const Vec2 iconAt(m_largeRect.getMaxX() - kGiftInset - 48.0f, lineY);
    engine::Node* bar = m_pGiftBar ? m_pGiftBar : this;
    engine::Sprite* shadow = addSprite(bar, "shadow.png", iconAt - Vec2(0.0f, 45.0f), 1);
    m_pGiftIcon = addSprite(this, "gift-image.png", iconAt, 3);
    // The shadow lies at the gift's foot, whatever the picture's height.
    if (shadow && m_pGiftIcon) shadow->setPositionY(m_pGiftIcon->getBoundingBox().getMinY() + 6.0f);

    const int played =
        StatsManager::getInstance()->getPlayedLevelCountForCountries(StatsManager::getInstance()->getCurrentCountry());
    const int step = played % 5;
    m_strGiftBadge = engine::formatString("%d/5", step == 0 ? 5 : step);
    m_fProgressTarget = step == 0 ? 100.0f : step * 20.0f;
    if (m_pGiftIcon) {
        const engine::Size icon = m_pGiftIcon->getContentSize();
        auto* badge = addSprite(m_pGiftIcon, "gift_countBg.png", Vec2(icon.width, icon.height), 1);
        m_pGiftBadge = badge;
        auto* count = createDisplayFontLabel(m_strGiftBadge, 25.0f);
        if (badge && count) {
            count->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            // Written on the badge, larger text or not.
            const engine::Size room = badge->getContentSize();
            const float scale = getLabelFitFactor(count, room.width - 8.0f, room.height - 4.0f);
            count->setScale(scale);
            count->setPosition(room.width / 2, room.height / 2);
            badge->addChild(count);
            // A count kept at the legible size (or outlined for high contrast) may not fit: the badge grows round it.
            const engine::Size ink = count->getBoundingBox().size;
            const float grow = std::max({1.0f, (ink.width + 8.0f) / room.width, (ink.height + 16.0f) / room.height});
            if (grow > 1.0f) {
                badge->setScale(badge->getScale() * grow);
                count->setScale(scale / grow);
            }
        }
    }

    // The bar fills the room between the "Gift" label and the gift icon.
    const float from = m_pGiftLabel ? m_pGiftLabel->getBoundingBox().getMaxX() + 15.0f : m_largeRect.getMinX() + 150.0f;
    const float to = m_pGiftIcon ? m_pGiftIcon->getBoundingBox().getMinX() - 15.0f : iconAt.x - 60.0f;
    auto* barBg = addSprite(bar, "Progress_barBg.png", Vec2((from + to) / 2, lineY), 1);
    auto* filler = engine::Sprite::create("Progress_bar_filler.png");
    if (filler) {
        m_pProgress = engine::ProgressTimer::create(filler);
        m_pProgress->setType(engine::ProgressTimer::Type::BAR);
        m_pProgress->setMidpoint(Vec2(0.0f, 0.5f));
        m_pProgress->setBarChangeRate(Vec2(1.0f, 0.0f));
        m_pProgress->setPercentage(m_fProgressTarget - 20.0f);
        m_pProgress->setPosition((from + to) / 2, lineY);
        bar->addChild(m_pProgress, 2);
    }
    const float width = std::max(to - from, 10.0f);
    for (engine::Node* bar : {static_cast<engine::Node*>(barBg), static_cast<engine::Node*>(m_pProgress)})
        if (bar && bar->getContentSize().width > 0) bar->setScaleX(width / bar->getContentSize().width);

    const bool giftLevel = m_fProgressTarget >= 100.0f;
    if (giftLevel) setButtonsEnabled(false, false);
    auto* fill = engine::EaseSineInOut::create(
        engine::ProgressFromTo::create(1.5f, m_fProgressTarget - 20.0f, m_fProgressTarget));
    auto* done = engine::CallFunc::create([this, giftLevel] {
        if (!giftLevel) return;
        if (m_pCoinCollection) m_pCoinCollection->setVisible(false);
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                           engine::CallFunc::create([this] { enableClaimButton(); })));
    });
    if (m_pProgress)
        m_pProgress->runAction(engine::Sequence::create(fill, done));
    else
        runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), done));
}

void LevelCompletePopUp::registerVideoListeners() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const std::function<void()> handlers[3] = {[this] { videoAdsAvailble(); }, [this] { onVideoAdSuccess(); },
                                               [this] { onVideoAdFailure(); }};
    for (int i = 0; i < 3; ++i) {
        auto handler = handlers[i];
        m_listeners[i] =
            dispatcher->addCustomEventListener(kVideoEvents[i], [handler](engine::EventCustom*) { handler(); });
    }
}
