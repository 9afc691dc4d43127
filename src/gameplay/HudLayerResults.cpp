// The HUD's handling of word results, combos, coin tiles, the end of the level and leaving the screen.
#include "gameplay/HudLayer.h"

#include "app/CW_LevelScene.h"
#include "app/GameController.h"
#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "app/LevelScene.h"
#include "app/SceneFlow.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameNodes.h"
#include "gameplay/GoalReports.h"
#include "goals/DailyPuzzle.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/CoinFlight.h"
#include "popups/ComfortSettings.h"
#include "popups/PopUpManager.h"
#include "world/StatsManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticIn.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <string>

namespace {
struct ComboStep {
    const char* tag;
    const char* picture;
    const char* praise;          // the localized word drawn over the picture
    engine::Color4B fill, edge;  // the picture's own candy colours, light face and dark rim
};
// Indexed by the combo step 2 to 6; the last picture repeats without a tag.
const ComboStep kComboSteps[] = {
    {"good", "word_win_0.png", "ComboGood", {168, 240, 106, 255}, {30, 94, 20, 255}},
    {"great", "word_win_1.png", "ComboGreat", {127, 230, 250, 255}, {14, 74, 114, 255}},
    {"amazing", "word_win_2.png", "ComboAmazing", {255, 193, 90, 255}, {142, 48, 5, 255}},
    {"awesome", "word_win_3.png", "ComboAwesome", {255, 154, 209, 255}, {110, 15, 54, 255}},
    {nullptr, "word_win_4.png", "ComboFantastic", {227, 180, 255, 255}, {58, 20, 112, 255}},
};

// The praise's place on the picture (drawn 381 x 143 with stars along its bottom): the band above the stars.
constexpr float kPraiseMidY = 0.56f, kPraiseWidth = 0.84f, kPraiseHeight = 0.5f;

void addComboPraise(engine::Sprite* combo, const ComboStep& step) {
    engine::Label* praise = createLangLabel(step.praise, 64.0f);
    if (!praise) return;
    const engine::Size size = combo->getContentSize();
    praise->setTextColor(step.fill);
    praise->enableOutline(step.edge, 5);
    praise->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    praise->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    praise->setScale(std::min(1.0f, getLabelFitFactor(praise, size.width * kPraiseWidth, size.height * kPraiseHeight)));
    praise->setPosition(size.width / 2, size.height * kPraiseMidY);
    praise->setName("praise");
    combo->addChild(praise, 1);
    // The word fades in and out with its picture.
    combo->setCascadeOpacityEnabled(true);
}

engine::Preferences* prefs() {
    return engine::Preferences::getInstance();
}

void stopMusicIfOn() {
    if (GameController::getInstance()->isBGMEnabled()) engine::AudioEngine::getInstance()->stopBackgroundMusic(false);
}
} // namespace

void HudLayer::onWrongAnswer(const std::string& word) {
    if (prefs()->getBoolForKey("TutorialStart", false) && !DailyPuzzle::isPlaying()) return;
    m_WrongWords.push_back(word);
    if (me_iCoinCount >= kHintCost && m_WrongWords.size() >= 2 && !m_bHintPointerShown) {
        m_bToastsHeld = true;
        scheduleOnce([this](float) { showHintUseAnimation(); }, 0.5f, "hintPointer");
    }
    if (m_strLastWrongWord.empty()) m_strLastWrongWord = word;
    if (word != m_strLastWrongWord) {
        m_iWrongWordRun = 1;
        m_strLastWrongWord.clear();
        return;
    }
    ++m_iWrongWordRun;
    if (m_pFeedBackBtn && !m_pFeedBackBtn->isVisible() && m_iWrongWordRun == 3) {
        m_pFeedBackBtn->setVisible(true);
        pulseReportButton();
    } else if (!m_bReportOffered && m_iWrongWordRun >= 4) {
        feedBackBtnCallBack(m_pFeedBackBtn);
        m_bReportOffered = true;
    }
}

void HudLayer::pulseReportButton() {
    const float scale = m_pFeedBackBtn->getScale();
    m_pFeedBackBtn->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, scale + 0.2f), engine::ScaleTo::create(0.2f, scale)),
        4));
}

void HudLayer::showHintUseAnimation() {
    if (!m_pHintBtn) return;
    m_bHintPointerShown = true;
    engine::Sprite* hand = createGameSprite("hand.png", {150.0f, 160.0f});
    hand->setScale(0.4f);
    hand->setRotation(60);
    hand->setPosition(m_pHintBtn->getPositionX() - 20,
                      m_pHintBtn->getPositionY() - hand->getBoundingBox().size.height / 2);
    addChild(hand, 2);
    hand->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.4f), engine::ScaleTo::create(0.3f, 0.5f))));

    engine::Sprite* bar = createGameSprite("pixel.png", {70.0f, 70.0f});
    bar->setScale(0.0f, 2.5f);
    bar->setColor(engine::Color3B::BLACK);
    bar->setOpacity(150);
    float frameBottom = m_safeOrigin.y + m_safeSize.height / 2;
    if (m_pGameLayer && m_pGameLayer->getAnswersBg())
        frameBottom = m_pGameLayer->getAnswersBg()->getBoundingBox().getMinY();
    bar->setPosition(m_safeOrigin.x + m_safeSize.width / 2, frameBottom);
    addChild(bar);
    engine::Label* label = createLabelBasedOnLang("useHint", 30);
    label->setTextColor(engine::Color4B::WHITE);
    label->setDimensions(m_safeSize.width + 10 - 20, label->getContentSize().height + 10);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setScale(0.0f);
    label->setPosition(bar->getPosition());
    addChild(label, 1);
    showBar(bar, label, 4.0f, 1.0f);

    engine::WeakHandle<engine::Node> handle(hand);
    scheduleOnce(
        [this, handle](float) {
            m_bToastsHeld = false;
            removeHand(handle.get());
        },
        4.1f, "removeHand");
}

void HudLayer::removeHand(engine::Node* hand) {
    m_bToastsHeld = false;
    if (hand) hand->removeFromParent();
}

void HudLayer::checkForAttemptAnim(int) {
    const ComboStep& step = kComboSteps[m_iComboStep - 2];
    if (step.tag)
        reportGoalTag(step.tag);
    else
        checkGoalCompletion();
    if (m_iComboStep < 6) ++m_iComboStep;
    animateCombo(step.picture);
}

void HudLayer::animateCombo(const char* picture) {
    m_strLastComboPicture = picture;
    engine::Sprite* combo = engine::Sprite::create(picture);
    if (!combo) return;
    for (const ComboStep& step : kComboSteps)
        if (std::string(step.picture) == picture) addComboPraise(combo, step);
    combo->setScale(m_fScale);
    combo->setOpacity(0);
    combo->setPosition(m_safeOrigin.x + m_safeSize.width / 2, m_safeOrigin.y + m_safeSize.height / 2 - 20);
    addChild(combo, 2);
    // With reduced motion the combo shows at its full size for as long as it would have, then goes.
    if (ComfortSettings::isOn(ComfortSwitch::ReducedMotion)) {
        combo->setOpacity(255);
        combo->setScale(m_fScale + 0.3f);
        combo->runAction(engine::Sequence::create(engine::DelayTime::create(0.45f + 0.4f + 0.8f), engine::RemoveSelf::create()));
        return;
    }
    auto* appear = engine::Spawn::create(engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.4f, m_fScale + 0.3f));
    combo->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.45f), engine::EaseElasticIn::create(appear, 0.3f), engine::DelayTime::create(0.8f),
        engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
}

void HudLayer::coinAddAnimation(const engine::Vec2& point) {
    CoinFlightOptions options;
    options.coinCount = 10;
    options.scaleBonus = 0.0f;
    options.dispatchUpdateCoins = false;
    runCoinFlight(this, point, getCoinCounterPosition(), options);
    me_iCoinCount += 1;
    prefs()->setIntegerForKey("Coins", me_iCoinCount);
    UpdateCoins();
}

void HudLayer::removeSprite(engine::Node* coin) {
    if (coin) coin->removeFromParent();
    GameController::getInstance()->playSFX("Sound/sfx_coin_collect.mp3");
    GameController::getInstance()->doParticleEffect(this, getCoinCounterPosition(), 5);
}

void HudLayer::onLevelCompleted() {
    if (DailyPuzzle::isPlaying()) return onDailyPuzzleSolved();
    GameController* game = GameController::getInstance();
    StatsManager* stats = StatsManager::getInstance();
    game->playSFX("Sound/sfx_level_complete.mp3");
    const std::string country = stats->getCurrentCountry();
    const int current = prefs()->getIntegerForKey("CurrLevel", 0);
    game->setIntegerForKey("levelRate", game->getIntegerForKey("levelRate", 0) + 1);
    if (current < stats->getPlayedLevelCountForCountries(country)) {
        prefs()->setBoolForKey("PlayedAgain", true);
    } else {
        stats->updatePlayedLevelCountForCountries(country, 1);
        reportGoalTag(country + "level", GoalTarget::AchievementsOnly);
        prefs()->setBoolForKey("PlayedAgain", false);
        prefs()->setIntegerForKey("level", prefs()->getIntegerForKey("level", 0) + 1);
        stats->updateLangPlayedlevelCount(1, false);
        const int completed = stats->getLangPlayedlevelCount();
        if (completed <= 20) {
            const std::string event = engine::formatString("%s_Level_%d", me_Language.substr(0, 3).c_str(), completed);
            InterfaceManagerInstance::getInstance()->getInterfaceManager()->PostFirebaseAnalyticsEvent(event, "", "",
                                                                                                       "", "");
        }
    }
    reportGoalTag("levels", GoalTarget::MissionsOnly);
    saveGoalFiles();
    GameStateManager::getInstance()->SetGameState(GAME_STATE_OVER);
    setEnableButtons(false);
    scheduleOnce(
        [this](float) {
            if (m_pPopUpManager) m_pPopUpManager->LoadPopUp(POPUP_LEVEL_COMPLETE);
        },
        0.5f, "levelCompletePopUp");
}

void HudLayer::onLevelComplete() {
    if (DailyPuzzle::isPlaying()) return leaveDailyPuzzle();
    stopMusicIfOn();
    changeScene(SceneChange::GameToLevelMapNextLevel, LevelScene::create());
}

void HudLayer::UnloadPopUpAndExitGame(float delay, bool animate) {
    if (animate && m_pPopUpManager) m_pPopUpManager->PopUpTransitionAnimation(TRANSITION_CLOSE);
    scheduleOnce([this](float) { onGameExit(); }, delay, "exitGame");
}

void HudLayer::onGameExit() {
    if (DailyPuzzle::isPlaying()) return leaveDailyPuzzle();
    stopMusicIfOn();
    changeScene(SceneChange::GameToLevelMapExit, LevelScene::create());
}

void HudLayer::onLanguageChosen() {
    if (me_Language == m_strBuiltLanguage) return;
    m_strBuiltLanguage = me_Language;
    setEnableButtons(false);
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PAUSED);
    LanguageTranslator::getInstance()->LoadTranslationFile();
    if (DailyPuzzle::isPlaying()) return leaveDailyPuzzle();
    stopMusicIfOn();
    changeScene(SceneChange::GameToLevelMapExit, CW_LevelScene::create());
}

void HudLayer::onNoFromExitPopUp() {
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PLAYING);
    setEnableButtons(true);
}
