#include "gameplay/GameLayer.h"

#include "app/GameController.h"
#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "app/SceneSupport.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/ComfortLook.h"
#include "gameplay/AnswerLetterTile.h"
#include "gameplay/AnswerWord.h"
#include "gameplay/GameNodes.h"
#include "popups/ComfortSettings.h"
#include "gameplay/HudLayer.h"
#include "gameplay/LevelManager.h"
#include "gameplay/OptionGrid.h"
#include "goals/DailyPuzzle.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "localisation/WordSpeaker.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace {

constexpr float kTapSlop = 12.0f;  // design units a finger may slide and still tap

} // namespace

GameLayer* GameLayer::create() {
    auto* layer = new GameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    m_safeOrigin = safe.origin;
    m_safeSize = safe.size;
    registerTouches();
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PAUSED);
    GameController::getInstance()->playSFX("Sound/sfx_gameplay_enter.mp3");
    // The first word found is said at once when the voice is already loaded.
    if (WordSpeaker::isSayFoundOn()) WordSpeaker::prepare(me_Language);
    createBackground();
    createPlace();

    m_pOptionGrid = new OptionGrid(this);
    m_pAnswerGrid = new AnswerGrid(this);
    m_pLevelManager = new LevelManager(this);
    m_pComfortListener = ComfortLook::listen(this);

    engine::Preferences* prefs = engine::Preferences::getInstance();
    if (prefs->getBoolForKey("TutorialStart", false) && !DailyPuzzle::isPlaying()) {
        prefs->setIntegerForKey("firstTutNum", 0);
        checkforFirstLevelTutorial();
    }
    return true;
}

GameLayer::~GameLayer() {
    if (m_pComfortListener && engine::Director::getInstanceIfExists())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_pComfortListener);
    if (m_pLevelManager) m_pLevelManager->release();
    if (m_pAnswerGrid) m_pAnswerGrid->release();
    if (m_pOptionGrid) m_pOptionGrid->release();
}

void GameLayer::registerTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    // A cancelled touch still ends the gesture, so the wheel never stays mid-drag.
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void GameLayer::createBackground() {
    const engine::Vec2 centre(m_safeOrigin.x + m_safeSize.width / 2, m_safeOrigin.y + m_safeSize.height / 2);
    m_pGameBg = createGameSprite("ingame-bg.jpg", {880.0f, 1400.0f});
    // The background also fills what lies outside the safe area (a notch, the sides of a wider screen).
    coverScreen(m_pGameBg, m_fScale);
    m_pGameBg->setColor(ComfortSettings::getBackdropTint());
    addChild(m_pGameBg);

    m_pAnswersBg = createGameSprite("AnswerLetterBg.png", {704.0f, 560.0f});
    const engine::Size content = m_pAnswersBg->getContentSize();
    m_pAnswersBg->setScale((m_safeSize.width - 64) / content.width, m_fScale);
    const float height = content.height * m_fScale;
    m_pAnswersBg->setPosition(centre.x, m_safeOrigin.y + m_safeSize.height - 110 - height / 2);
    m_pAnswersBg->setColor({85, 221, 224});
    m_pAnswersBg->setOpacity(0);
    addChild(m_pAnswersBg);
}

void GameLayer::createPlace() {
    StatsManager* stats = StatsManager::getInstance();
    const std::string country = stats->getCurrentCountry();
    const std::string state = stats->getCurrentState();
    if (country == "India") {
        m_pPlaceBg = engine::Sprite::create(engine::formatString("In_Regions/%s.png", state.c_str()));
        if (!m_pPlaceBg) m_pPlaceBg = engine::Sprite::create("In_Regions/Delhi.png");
    } else {
        m_pPlaceBg = engine::Sprite::create(engine::formatString("%s/%s.png", country.c_str(), state.c_str()));
        if (!m_pPlaceBg) m_pPlaceBg = engine::Sprite::create("Countries/" + country + ".png");
    }
    const engine::Rect frame = m_pAnswersBg->getBoundingBox();
    const float frameMiddle = frame.origin.y + frame.size.height / 2;
    const float centreX = m_safeOrigin.x + m_safeSize.width / 2;
    if (m_pPlaceBg) {
        m_pPlaceBg->setPosition(centreX, frameMiddle);
        fitPlacePicture(frame);
        addChild(m_pPlaceBg);
    }

    std::string name = stats->getCurLocation();
    if (DailyPuzzle::isPlaying()) name = LanguageTranslator::getInstance()->getTranslatorStringWithTag("DailyPuzzle");
    if (me_Language == "ENGLISH") name = toUpperAscii(name);
    m_pPlaceLbl = createGameLabel(name, 50, {0, 100}, kDisplayFont, 50, engine::Size::ZERO);
    if (me_Language != "ENGLISH") {
        const engine::Size size = m_pPlaceLbl->getContentSize();
        m_pPlaceLbl->setDimensions(size.width + 10, size.height + 10);
    }
    // White on a dark plate: the pictures run from bright noon to night, and brown text vanished on the dark ones.
    m_pPlaceLbl->enableOutline({40, 20, 10, 255}, 2);
    m_pPlaceLbl->setColor(engine::Color3B::WHITE);
    m_pPlaceLbl->setPosition(centreX, frame.origin.y + frame.size.height - 15);
    // Long names (and wide scripts) shrink to the screen with a margin, whatever the font.
    fitLabelInside(m_pPlaceLbl, m_safeSize.width - 20, 0);
    addChild(m_pPlaceLbl, 1);
    addPlacePlate();
}

void GameLayer::addPlacePlate() {
    if (m_pPlacePlate) m_pPlacePlate->removeFromParent();
    m_pPlacePlate = createGameSprite("pixel.png", {64.0f, 64.0f});
    const engine::Rect name = m_pPlaceLbl->getBoundingBox();
    m_pPlacePlate->setColor(engine::Color3B::BLACK);
    m_pPlacePlate->setOpacity(ComfortSettings::getPlacePlateOpacity());
    // The label's box is taller than its one line of letters; the plate hugs the letters.
    const float height = std::min(name.size.height, 50.0f * m_pPlaceLbl->getScaleY() * 1.2f);
    m_pPlacePlate->setScale((name.size.width + 24.0f) / m_pPlacePlate->getContentSize().width,
                            (height + 8.0f) / m_pPlacePlate->getContentSize().height);
    m_pPlacePlate->setPosition(name.getMidX(), name.getMidY());
    addChild(m_pPlacePlate, 0);
}

void GameLayer::fitPlacePicture(const engine::Rect& frame) {
    // A little larger than drawn, but never wider or taller than the frame it illustrates (narrow phones).
    const engine::Size picture = m_pPlaceBg->getContentSize();
    float scale = m_pPlaceBg->getScale() + 0.1f;
    if (picture.width > 0) scale = std::min(scale, frame.size.width / picture.width);
    if (picture.height > 0) scale = std::min(scale, frame.size.height / picture.height);
    m_pPlaceBg->setScale(scale);
}

engine::Rect GameLayer::getAnswerRowsBox() const {
    engine::Rect box = m_pAnswersBg->getBoundingBox();
    if (m_pPlaceBg) {
        // Inside the picture's white border.
        const engine::Rect picture = m_pPlaceBg->getBoundingBox();
        const float inset = 14.0f * m_pPlaceBg->getScale();
        const float left = std::max(box.getMinX(), picture.getMinX() + inset);
        const float right = std::min(box.getMaxX(), picture.getMaxX() - inset);
        if (right > left) box = engine::Rect(left, box.origin.y, right - left, box.size.height);
    }
    float top = box.getMaxY();
    if (m_pPlaceLbl) top = std::min(top, m_pPlaceLbl->getPositionY() - m_pPlaceLbl->getTextSize().height / 2 - 4);
    const float bottom = box.getMinY() + 6;
    if (top <= bottom) return box;
    return {box.origin.x, bottom, box.size.width, top - bottom};
}

bool GameLayer::isPlaying() const {
    return GameStateManager::getInstance()->getGameState() == GAME_STATE_PLAYING;
}

bool GameLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    m_LastTouch = convertTouchToNodeSpace(touch);
    m_TouchStart = m_LastTouch;
    if (m_pOptionGrid && isPlaying()) m_pOptionGrid->onTouchBeganOptionGrid(m_LastTouch);
    return true;
}

void GameLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (m_pOptionGrid && isPlaying()) m_pOptionGrid->onTouchMoveOptionGrid(convertTouchToNodeSpace(touch));
}

void GameLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = convertTouchToNodeSpace(touch);
    if (m_pOptionGrid && isPlaying()) m_pOptionGrid->OnTouchEnded(at);
    // A tap (not a drag) on a found word opens its meaning card.
    if (isPlaying() && at.distance(m_TouchStart) < kTapSlop) openMeaningCardAt(at);
}

bool GameLayer::openMeaningCardAt(const engine::Vec2& point) {
    if (!m_pAnswerGrid || !m_pHudLayer) return false;
    const engine::Vec2 world = convertToWorldSpace(point);
    for (AnswerWord* row : m_pAnswerGrid->getAnswerWordArray()) {
        if (!row->HasContain()) continue;
        for (AnswerLetterTile* tile : row->getLetterTiles()) {
            engine::Sprite* box = tile->getTileSprite();
            engine::Node* parent = box ? box->getParent() : nullptr;
            if (parent && box->getBoundingBox().containsPoint(parent->convertToNodeSpace(world))) {
                m_pHudLayer->openMeaningCard(row->getAnsWordString());
                return true;
            }
        }
    }
    return false;
}

void GameLayer::removeTutorial() {
    if (m_pTutorNode) {
        m_pTutorNode->removeAllChildren();
        m_pTutorNode->removeFromParent();
        m_pTutorNode = nullptr;
        m_pTutorBox = nullptr;
        m_pWordsLbl = nullptr;
    }
    if (m_pHudLayer) m_pHudLayer->setEnableButtons(true);
}

engine::Label* GameLayer::createLabelBasedOnLang(const std::string& tag, float fontSize) {
    return createTranslatedLabel(tag, fontSize);
}
