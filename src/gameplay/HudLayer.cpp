#include "gameplay/HudLayer.h"

#include "app/GameController.h"
#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameNodes.h"
#include "gameplay/GoalReports.h"
#include "gameplay/OptionGrid.h"
#include "goals/BonusWordPopUp.h"
#include "goals/DailyPuzzle.h"
#include "localisation/MeaningCardPopUp.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/ButtonFactory.h"
#include "popups/PopUpManager.h"
#include "popups/ComfortSettings.h"
#include "popups/TutorialManager.h"
#include "world/StatsManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

namespace {
const engine::Color4B kPriceOutline{51, 153, 11, 255};

engine::Label* makeNumberLabel(const std::string& text, float size, const engine::Color4B& outline) {
    engine::Label* label =
        engine::Label::createWithTTF(text, kDisplayFont, size, engine::Size::ZERO, engine::TextHAlignment::CENTER);
    if (!label) label = engine::Label::create();
    label->enableOutline(outline, 3);
    label->setTextColor(engine::Color4B::WHITE);
    return label;
}

engine::Preferences* prefs() {
    return engine::Preferences::getInstance();
}

void setPlaying(bool playing) {
    GameStateManager::getInstance()->SetGameState(playing ? GAME_STATE_PLAYING : GAME_STATE_PAUSED);
}

bool isPaused() {
    return GameStateManager::getInstance()->getGameState() == GAME_STATE_PAUSED;
}
} // namespace

HudLayer* HudLayer::create() {
    auto* layer = new HudLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool HudLayer::init() {
    if (!engine::Layer::init()) return false;
    m_strBuiltLanguage = me_Language;
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    m_safeOrigin = safe.origin;
    m_safeSize = safe.size;

    GameController::getInstance()->showBanner();
    me_strScreenName = "GameScreen";
    InterfaceManagerInstance::getInstance()->getInterfaceManager()->PostFirebaseAnalyticsScreen(me_strScreenName);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (audio->isBackgroundMusicPlaying() && GameController::getInstance()->isBGMEnabled()) {
        audio->pauseBackgroundMusic();
        GameController::getInstance()->playBGM("Sound/bgm_gameplay.mp3", true);
    }
    registerKeys();
    createButtons();
    checkForBonusWordButton();

    m_pPopUpManager = PopUpManager::create(this, SCREEN_GAME);
    addChild(m_pPopUpManager, 3);
    m_pTutorialManager = TutorialManager::create();
    addChild(m_pTutorialManager, 4);

    checkforRevealLetteroption();
    checkForTutorial();
    checkForDailyMissionUpdates();
    auto* host = InterfaceManagerInstance::getInstance()->getInterfaceManager();
    if (DailyPuzzle::isPlaying())
        host->PostFirebaseAnalyticsEvent("dailyPuzzlePlayed", "Language", me_Language, "date",
                                         DailyPuzzle::getPlayingDate().iso());
    else
        host->PostFirebaseAnalyticsEvent("levelPlayed", "Language", me_Language, "levelnum",
                                         engine::formatString("%d", StatsManager::getInstance()->getLangPlayedlevelCount()));
    return true;
}

HudLayer::~HudLayer() {
    // Only this screen's own listener goes: the next screen may already listen to the same event.
    if (m_pCoinListener && engine::Director::getInstanceIfExists()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_pCoinListener);
    }
}

void HudLayer::registerKeys() {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [](engine::KeyCode, engine::Event*) {};
    listener->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
        if (code == engine::KeyCode::Back && !m_bBackKeyBlocked && m_pPopUpManager) {
            m_pPopUpManager->OnKeyButtonPressed();
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void HudLayer::checkForAndroidDeviceBack() {
    if (!m_bBackKeyBlocked && m_pPopUpManager) m_pPopUpManager->OnKeyButtonPressed();
}

engine::MenuItemSprite* HudLayer::addButton(const char* picture, float scale,
                                            void (HudLayer::*callback)(engine::Ref*)) {
    engine::MenuItemSprite* button = getButtonMade(picture, [this, callback](engine::Ref* sender) {
        if (callback) (this->*callback)(sender);
    });
    if (!button) return nullptr;
    button->setScale(scale);
    m_pMenu->addChild(button);
    return button;
}

void HudLayer::createButtons() {
    m_pMenu = engine::Menu::create();
    m_pMenu->setPosition(engine::Vec2::ZERO);
    addChild(m_pMenu, 1);
    createTopButtons();
    createPowerButtons();
}

void HudLayer::createTopButtons() {
    const float left = m_safeOrigin.x, right = m_safeOrigin.x + m_safeSize.width;
    const float top = m_safeOrigin.y + m_safeSize.height, centreX = m_safeOrigin.x + m_safeSize.width / 2;

    if ((m_pBackBtn = addButton("more-games-button.png", m_fScale, &HudLayer::backBtnCallback))) {
        const engine::Size box = m_pBackBtn->getBoundingBox().size, content = m_pBackBtn->getContentSize();
        m_pBackBtn->setPosition(left + 5 + box.width / 2, top - 10 - box.height / 2);
        if (engine::Sprite* arrow = engine::Sprite::create("back.png")) {
            arrow->setPosition(content.width / 2, content.height / 2 + 15);
            m_pBackBtn->addChild(arrow, 1);
        }
    }
    if ((m_pCoinBtn = addButton("add-dollar-button.png", m_fScale, nullptr))) {
        const engine::Size box = m_pCoinBtn->getBoundingBox().size, content = m_pCoinBtn->getContentSize();
        m_pCoinBtn->setPosition(right - 20 - box.width / 2, top - 10 - box.height / 2);
        m_pCoinLabel =
            makeNumberLabel(GameController::getInstance()->getCoinsFormat(me_iCoinCount), 20, {30, 30, 11, 255});
        m_pCoinLabel->setTextColor(me_iCoinCount <= 50 ? engine::Color4B{255, 0, 0, 255} : engine::Color4B::WHITE);
        m_pCoinLabel->setPosition(content.width / 2 - 5, content.height / 2);
        m_pCoinBtn->addChild(m_pCoinLabel, 2);
    }
    if ((m_pDailyBtn = addButton("daily-event-button.png", m_fScale, &HudLayer::dailyEventBtnCallback))) {
        const engine::Size box = m_pDailyBtn->getBoundingBox().size, content = m_pDailyBtn->getContentSize();
        m_pDailyBtn->setPosition(centreX, top - 5 - box.height / 2);
        engine::Sprite* badge = engine::Sprite::create();
        // On the button's top-right shoulder: hanging below it, the badge would cover the place name.
        badge->setPosition(content.width * 0.86f, content.height * 0.8f);
        badge->setScale(0.65f);
        badge->setVisible(false);
        if (prefs()->getBoolForKey("NewTask", false)) {
            badge->setTexture("New_Task.png");
            badge->setVisible(true);
        }
        m_pDailyBtn->addChild(badge, 2, "tag");
    }
}

void HudLayer::addPriceTag(engine::MenuItemSprite* button, const char* price, float coinX) {
    const float quarter = button->getBoundingBox().size.height / 4;
    engine::Sprite* coin = createGameSprite("coins.png", {52.0f, 56.0f});
    if (coinX < 0) coinX = button->getContentSize().width / 2 - 5 - coin->getContentSize().width / 2;
    coin->setPosition(coinX, quarter);
    button->addChild(coin, 1, "coin");
    engine::Label* label = makeNumberLabel(price, 30, kPriceOutline);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    label->setPosition(coin->getBoundingBox().getMaxX() + 5, quarter);
    button->addChild(label, 2, "price");
}

void HudLayer::createPowerButtons() {
    const float left = m_safeOrigin.x, right = m_safeOrigin.x + m_safeSize.width;
    const float centreY = m_safeOrigin.y + m_safeSize.height / 2;
    const float small = m_fScale - 0.1f;

    if ((m_pHintBtn = addButton("hint-button.png", small, &HudLayer::hintBtnCallback))) {
        const engine::Size box = m_pHintBtn->getBoundingBox().size;
        m_pHintBtn->setPosition(right - 5 - box.width / 2, centreY - 50 - box.height / 2);
        m_pHintBtn->setName("");
        addPriceTag(m_pHintBtn, "70", -1);
    }
    if ((m_pShuffleBtn = addButton("refresh-button.png", small, &HudLayer::shuffleBtnCallback))) {
        const engine::Size box = m_pShuffleBtn->getBoundingBox().size;
        m_pShuffleBtn->setPosition(right - 5 - box.width / 2, 110 + box.height / 2);
        m_pShuffleBtn->setName("");
    }
    if ((m_pBonusBtn = addButton("bonus-button.png", small, &HudLayer::bonusBtnCallback))) {
        const engine::Size box = m_pBonusBtn->getBoundingBox().size, content = m_pBonusBtn->getContentSize();
        m_pBonusBtn->setPosition(left + 5 + box.width / 2, 110 + box.height / 2);
        engine::Sprite* dot = createGameSprite("Claim.png", {40.0f, 40.0f});
        dot->setPosition(content.width / 2 + 5, content.height);
        dot->setVisible(false);
        m_pBonusBtn->addChild(dot, 2, "dot");
        m_pBonusLabel = makeNumberLabel("00", 35, kPriceOutline);
        m_pBonusLabel->setPosition(content.width / 2 + 5, box.height * 0.2f);
        m_pBonusBtn->addChild(m_pBonusLabel, 2, "bonus");
    }
    if ((m_pRevealBtn = addButton("a-button.png", small, &HudLayer::revealLettrBtnCallBack))) {
        const engine::Size box = m_pRevealBtn->getBoundingBox().size, content = m_pRevealBtn->getContentSize();
        m_pRevealBtn->setPosition(left + 5 + box.width / 2, centreY - 50 - box.height / 2);
        m_pRevealBtn->setName("Lock");
        engine::Sprite* lock = createGameSprite("lock-image.png", {60.0f, 60.0f});
        lock->setScale(0.7f);
        lock->setPosition(content.width / 2, content.height / 2 + 10);
        lock->setVisible(false);
        m_pRevealBtn->addChild(lock, 3, "Lock");
        addPriceTag(m_pRevealBtn, "150", box.width / 2 - 20);
        // Greyed once bought, it says where the counts already are.
        m_pRevealBtn->setDisabledCallback([this](engine::Ref*) {
            if (m_bRevealBought && GameStateManager::getInstance()->getGameState() == GAME_STATE_PLAYING)
                createToast("RevealShown");
        });
    }
    const float hintY = m_pHintBtn ? m_pHintBtn->getPositionY() : centreY;
    const float shuffleY = m_pShuffleBtn ? m_pShuffleBtn->getPositionY() : 110;
    if ((m_pFreeCoinsBtn = addButton("free_coins_Btn.png", 0.6f, &HudLayer::freeCoinsBtnCallBack))) {
        const engine::Size box = m_pFreeCoinsBtn->getBoundingBox().size;
        m_pFreeCoinsBtn->setPosition(right - 5 - box.width / 2, (hintY + shuffleY) / 2 - 10);
    }
    if ((m_pFeedBackBtn = addButton("feedback-button.png", 0.7f, &HudLayer::feedBackBtnCallBack))) {
        const engine::Size box = m_pFeedBackBtn->getBoundingBox().size;
        m_pFeedBackBtn->setPosition(left + 5 + box.width / 2, (hintY + shuffleY) / 2);
        m_pFeedBackBtn->setVisible(false);
    }
}

engine::Vec2 HudLayer::getCoinCounterPosition() const {
    if (!m_pCoinBtn) return {m_safeOrigin.x + m_safeSize.width - 150, m_safeOrigin.y + m_safeSize.height};
    return convertToNodeSpace(m_pCoinBtn->getParent()->convertToWorldSpace(m_pCoinBtn->getPosition()));
}

engine::Vec2 HudLayer::getBonusButtonWorldPosition() const {
    if (!m_pBonusBtn) return convertToWorldSpace({m_safeOrigin.x + 60, 170});
    return m_pBonusBtn->getParent()->convertToWorldSpace(m_pBonusBtn->getPosition());
}

engine::Label* HudLayer::createLabelBasedOnLang(const std::string& tag, float fontSize) {
    return createTranslatedLabel(tag, fontSize);
}

// --- Pop-ups ------------------------------------------------------------------------------------------------

void HudLayer::openPopUp(PopUpType type) {
    // A kind whose class does not exist yet opens nothing, and the screen stays as it was.
    if (!m_pPopUpManager || !m_pPopUpManager->canLoadPopUp(type)) return;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    setPlaying(false);
    setEnableButtons(false);
    m_pPopUpManager->LoadPopUp(type);
}

void HudLayer::openMeaningCard(const std::string& word) {
    MeaningCardPopUp::setWord(word);
    openPopUp(POPUP_MEANING_CARD);
}

void HudLayer::backBtnCallback(engine::Ref*) {
    openPopUp(POPUP_EXIT);
}

void HudLayer::dailyEventBtnCallback(engine::Ref*) {
    openPopUp(POPUP_DAILY_MISSION);
}

void HudLayer::bonusBtnCallback(engine::Ref*) {
    AnswerGrid* grid = m_pGameLayer ? m_pGameLayer->getAnswerGrid() : nullptr;
    BonusWordPopUp::setFoundWords(grid ? grid->getFoundBonusWords() : std::vector<std::string>());
    openPopUp(POPUP_BONUS_WORD);
}

void HudLayer::freeCoinsBtnCallBack(engine::Ref*) {
    openPopUp(POPUP_FREE_COINS);
}

void HudLayer::feedBackBtnCallBack(engine::Ref*) {
    openPopUp(POPUP_REPORT_WORD);
}

void HudLayer::LoadOtherPopUp(engine::Ref*, const std::string& name) {
    const PopUpType type = PopUpManager::getPopUpTypeForName(SCREEN_GAME, name);
    if (type == POPUP_NONE || !m_pPopUpManager || !m_pPopUpManager->canLoadPopUp(type)) return;
    setEnableButtons(false);
    m_pPopUpManager->LoadPopUp(type);
}

void HudLayer::LoadOtherPopUpWithDelay(float delay, const std::string& name) {
    scheduleOnce([this, name](float) { LoadOtherPopUp(nullptr, name); }, delay, "LoadOtherPopUp" + name);
}

void HudLayer::UpdateMenuData() {
    if (!m_pPopUpManager) return;
    if (m_pPopUpManager->getPopUpType() == POPUP_BONUS_WORD) checkForBonusWordButton();
    if (m_pPopUpManager->getPopUpType() == POPUP_DAILY_MISSION) checkForDailyMissionUpdates();
}

void HudLayer::CreateUpdateCoinEvent() {
    if (m_bCoinListenerRegistered) return;
    m_bCoinListenerRegistered = true;
    m_pCoinListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "UpdateCoins", [this](engine::EventCustom*) { UpdateCoins(); });
}

void HudLayer::setEnableButtons(bool enable) {
    for (engine::MenuItemSprite* button : {m_pBackBtn, m_pHintBtn, m_pCoinBtn, m_pBonusBtn, m_pDailyBtn, m_pShuffleBtn,
                                           m_pFreeCoinsBtn, m_pFeedBackBtn, m_pRevealBtn}) {
        if (button) button->setEnabled(enable);
    }
    // A reveal bought on this screen stays unavailable.
    if (m_bRevealBought && m_pRevealBtn) m_pRevealBtn->setEnabled(false);
}

// --- Power-ups ----------------------------------------------------------------------------------------------

bool HudLayer::payCoins(int amount) {
    if (me_iCoinCount < amount) {
        CoinLabelAnimation();
        InterfaceManagerInstance::getInstance()->getInterfaceManager()->ShowToastMessage(
            LanguageTranslator::getInstance()->getTranslatorStringWithTag("Not Enough Coins"));
        return false;
    }
    return true;
}

void HudLayer::hintBtnCallback(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    AnswerGrid* grid = m_pGameLayer ? m_pGameLayer->getAnswerGrid() : nullptr;
    if (node && node->getName() == "Free") {
        GameController::getInstance()->playSFX("Sound/sfx_hint_letter_bonus.mp3");
        if (grid) grid->doHint();
        removeHintTutorial();
        return;
    }
    if (isPaused() || !payCoins(kHintCost) || !grid || !grid->doHint()) return;
    GameController::getInstance()->playSFX("Sound/sfx_hint_letter_bonus.mp3");
    me_iCoinCount -= kHintCost;
    prefs()->setIntegerForKey("Coins", me_iCoinCount);
    UpdateCoins();
    prefs()->setBoolForKey("TutorialHint", false);
    // Only a player who has not found the shuffle yet is shown it.
    if (!prefs()->getBoolForKey("shuffleused", false)) prefs()->setBoolForKey("Tutorialshuffle", true);
    reportGoalTag("hints");
}

void HudLayer::shuffleBtnCallback(engine::Ref* sender) {
    GameController::getInstance()->playSFX("Sound/sfx_refresh_button.mp3");
    OptionGrid* wheel = m_pGameLayer ? m_pGameLayer->getOptionGrid() : nullptr;
    if (!wheel) return;
    wheel->shuffleOptionLetters();
    if (m_pShuffleBtn) {
        m_pShuffleBtn->setEnabled(false);
        m_pShuffleBtn->setOpacity(150);
    }
    prefs()->setBoolForKey("shuffleused", true);
    prefs()->setBoolForKey("Tutorialshuffle", false);
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node && node->getName() == "Free") removeShuffleTutorial();
    scheduleOnce(
        [this](float) {
            if (!m_pShuffleBtn) return;
            m_pShuffleBtn->setEnabled(true);
            m_pShuffleBtn->setOpacity(255);
        },
        0.5f, "shuffleAgain");
}

void HudLayer::revealLettrBtnCallBack(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const std::string name = node ? node->getName() : std::string();
    OptionGrid* wheel = m_pGameLayer ? m_pGameLayer->getOptionGrid() : nullptr;
    if (name == "Lock") {
        openPopUp(POPUP_UNLOCK_POWER);
        return;
    }
    if (name == "Free") {
        if (wheel) wheel->showCountofLetters();
        GameController::getInstance()->playSFX("Sound/sfx_hint_letter_bonus.mp3");
        removeRevealTutorial();
        return;
    }
    if (isPaused() || m_bRevealBought || !payCoins(kRevealCost) || !wheel) return;
    m_bRevealBought = true;
    if (m_pRevealBtn) m_pRevealBtn->setEnabled(false);
    wheel->showCountofLetters();
    GameController::getInstance()->playSFX("Sound/sfx_hint_letter_bonus.mp3");
    me_iCoinCount -= kRevealCost;
    prefs()->setIntegerForKey("Coins", me_iCoinCount);
    UpdateCoins();
    reportGoalTag("Letter_A");
}

void HudLayer::checkforRevealLetteroption() {
    if (!m_pRevealBtn) return;
    if (prefs()->getBoolForKey("TutorialREVEAL", false)) {
        if (engine::Node* lock = m_pRevealBtn->getChildByName("Lock")) lock->setVisible(true);
        return;
    }
    m_pRevealBtn->setName("");
    m_pRevealBtn->setEnabled(!m_bRevealBought);
}

// --- Counters -----------------------------------------------------------------------------------------------

void HudLayer::UpdateCoins() {
    if (!m_pCoinLabel) return;
    m_pCoinLabel->setString(GameController::getInstance()->getCoinsFormat(me_iCoinCount));
    m_pCoinLabel->setTextColor(me_iCoinCount <= 50 ? engine::Color4B{255, 0, 0, 255} : engine::Color4B::WHITE);
    CoinLabelAnimation();
}

void HudLayer::CoinLabelAnimation() {
    if (!m_pCoinLabel) return;
    m_pCoinLabel->stopAllActions();
    m_pCoinLabel->setScale(1.0f);
    if (ComfortSettings::isOn(ComfortSwitch::ReducedMotion)) return;
    m_pCoinLabel->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.4f, 1.2f), engine::ScaleTo::create(0.4f, 1.0f)));
}

void HudLayer::UpdateBonusWord() {
    reportGoalTag("bonusword");
    StatsManager::getInstance()->updateLangBonusWordsCount(1);
    checkForBonusWordButton();
}

void HudLayer::checkForBonusWordButton() {
    const int n = StatsManager::getInstance()->getLangBonusWordsCount();
    if (m_pBonusLabel) m_pBonusLabel->setString(engine::formatString(n <= 9 ? "0%d" : "%d", n));
    if (!m_pBonusBtn) return;
    if (engine::Node* dot = m_pBonusBtn->getChildByName("dot")) dot->setVisible(n >= 10);
}

void HudLayer::checkForDailyMissionUpdates() {
    if (!m_pDailyBtn) return;
    auto* badge = m_pDailyBtn->getChildByName<engine::Sprite>("tag");
    if (!badge) return;
    const bool newTask = prefs()->getBoolForKey("NewTask", false);
    if (!newTask) badge->setVisible(false);
    if (areAllDailyMissionsClaimed()) {
        badge->setTexture("Task_Completed.png");
        badge->setVisible(true);
    } else if (getDailyMissionsToClaim() >= 1) {
        badge->setTexture("Claim.png");
        badge->setVisible(true);
    } else {
        badge->setVisible(newTask);
    }
}

// --- Toasts -------------------------------------------------------------------------------------------------

void HudLayer::showBar(engine::Sprite* bar, engine::Label* label, float stay, float scaleY) {
    const float wide = (m_safeSize.width + 10) / 70.0f;
    const float grow = ComfortSettings::getMotionTime(0.2f);
    bar->runAction(engine::Sequence::create(engine::ScaleTo::create(grow, wide, scaleY),
                                            engine::DelayTime::create(stay), engine::RemoveSelf::create()));
    label->runAction(engine::Sequence::create(engine::ScaleTo::create(grow, 1.0f), engine::DelayTime::create(stay),
                                              engine::RemoveSelf::create()));
}

void HudLayer::buildToast() {
    // One bar and label serve every toast of the screen: a new toast restarts them instead of rebuilding them.
    m_pToastBg = createGameSprite("pixel.png", {70.0f, 70.0f});
    m_pToastBg->setColor(engine::Color3B::BLACK);
    m_pToastBg->setOpacity(150);
    float frameBottom = m_safeOrigin.y + m_safeSize.height / 2;
    if (m_pGameLayer && m_pGameLayer->getAnswersBg())
        frameBottom = m_pGameLayer->getAnswersBg()->getBoundingBox().getMinY();
    m_pToastBg->setPosition(m_safeOrigin.x + m_safeSize.width / 2,
                            frameBottom - m_pToastBg->getContentSize().height / 2);
    m_pToastBg->setVisible(false);
    addChild(m_pToastBg);

    m_pToastLbl = createLabelBasedOnLang("", 30);
    m_pToastLbl->setTextColor(engine::Color4B::WHITE);
    m_pToastLbl->setPosition(m_pToastBg->getPosition());
    m_pToastLbl->setVisible(false);
    addChild(m_pToastLbl, 1);
}

void HudLayer::createToast(const std::string& tag) {
    if (m_bToastsHeld) return;
    if (!m_pToastBg) buildToast();
    if (tag != m_strToastTag) {
        m_strToastTag = tag;
        m_pToastLbl->setFontSize(30);
        m_pToastLbl->setString(LanguageTranslator::getInstance()->getTranslatorStringWithTag(tag));
        // Long translations shrink to the bar rather than run off the screen.
        fitLabelWidth(m_pToastLbl, m_safeSize.width - 20, 0, 30);
    }
    const float wide = (m_safeSize.width + 10) / 70.0f;
    m_pToastBg->stopAllActions();
    m_pToastLbl->stopAllActions();
    m_pToastBg->setScale(0.0f, 1.0f);
    m_pToastLbl->setScale(0.0f);
    m_pToastBg->setVisible(true);
    m_pToastLbl->setVisible(true);
    const float grow = ComfortSettings::getMotionTime(0.2f);
    m_pToastBg->runAction(engine::Sequence::create(engine::ScaleTo::create(grow, wide, 1.0f),
                                                   engine::DelayTime::create(1.0f), engine::Hide::create()));
    m_pToastLbl->runAction(engine::Sequence::create(engine::ScaleTo::create(grow, 1.0f),
                                                    engine::DelayTime::create(1.0f), engine::Hide::create()));
}
