#include "popups/TutorialManager.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "app/SceneSupport.h"
#include "gameplay/GameNodes.h"
#include "online/FacebookManager.h"
#include "online/SignInPlugin.h"

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {
constexpr float kHoleSide = 150.0f;
constexpr float kArrowBob = 5.0f;
constexpr float kArrowBobTime = 0.4f;
const engine::Size kBoxSize{560.0f, 200.0f};
const engine::Size kArrowSize{60.0f, 80.0f};
} // namespace

TutorialManager* TutorialManager::create() { return createInitialized<TutorialManager>(); }

bool TutorialManager::init() {
    if (!engine::Node::init()) return false;
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    m_safeOrigin = safe.origin;
    m_safeSize = safe.size;
    setPosition(engine::Vec2::ZERO);
    m_fBoxHeight = createGameSprite("Tutorials-box.png", kBoxSize)->getContentSize().height * m_fScale;
    m_fArrowHeight = createGameSprite("arrow.png", kArrowSize)->getContentSize().height * m_fScale;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool TutorialManager::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Without a hole every touch goes on to the screen, whose own state (paused play, disabled buttons) holds it.
    if (!m_pTouchHole) return false;
    return !m_pTouchHole->getBoundingBox().containsPoint(m_pTutorialNode->convertTouchToNodeSpace(touch));
}

void TutorialManager::createTempTutNode() {
    if (m_pTutorialNode) return;
    m_pTutorialNode = engine::Node::create();
    m_pTutorialNode->setPosition(engine::Vec2::ZERO);
    addChild(m_pTutorialNode);
    GameController::getInstance()->setTutorialNode(m_pTutorialNode);
}

void TutorialManager::createTuorialTouch() {
    createTempTutNode();
    if (m_pTouchHole) return;
    m_pTouchHole = createGameSprite("pixel.png", {64.0f, 64.0f});
    const engine::Size content = m_pTouchHole->getContentSize();
    if (content.width > 0 && content.height > 0)
        m_pTouchHole->setScale(kHoleSide / content.width, kHoleSide / content.height);
    m_pTouchHole->setOpacity(0);
    m_pTutorialNode->addChild(m_pTouchHole, 3, "touchlayer");
}

engine::Rect TutorialManager::dimmedArea() const {
    // The whole screen, beside and above the safe area too, so no strip stays bright.
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    return {origin.x, origin.y, size.width, size.height};
}

engine::Sprite* TutorialManager::showBox(const Layout& layout, const engine::Vec2& boxPosition) {
    createTempTutNode();
    const engine::Rect area = dimmedArea();
    engine::Sprite* dim = createGameSprite("pixel.png", {64.0f, 64.0f});
    dim->setScale(area.size.width / 64.0f, area.size.height / 64.0f);
    dim->setColor(engine::Color3B::BLACK);
    dim->setOpacity(layout.dimOpacity);
    dim->setPosition(area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2);
    m_pTutorialNode->addChild(dim, 1);

    engine::Sprite* box = createGameSprite("Tutorials-box.png", kBoxSize);
    box->setScale(m_fScale);
    box->setPosition(boxPosition);
    m_pTutorialNode->addChild(box, 1);

    const engine::Size content = box->getContentSize();
    m_pText = createLabelBasedOnLang(layout.tag, layout.fontSize);
    m_pText->setTextColor(engine::Color4B::WHITE);
    m_pText->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    m_pText->setDimensions(content.width - 20, 0);
    m_pText->setDimensions(content.width - 20, m_pText->getTextSize().height + 20);
    // Long translations wrap inside the box and shrink only when they would leave it.
    fitLabelInside(m_pText, content.width - 20, content.height - 10);
    m_pText->setPosition(content.width / 2, content.height / 2 + 10);
    box->addChild(m_pText, 1);
    return box;
}

void TutorialManager::addArrow(const engine::Vec2& position, bool pointingUp) {
    engine::Sprite* arrow = createGameSprite("arrow.png", kArrowSize);
    arrow->setScale(m_fScale);
    arrow->setFlippedY(pointingUp);
    arrow->setPosition(position);
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kArrowBobTime, {0.0f, kArrowBob}),
                                 engine::MoveBy::create(kArrowBobTime, {0.0f, -kArrowBob}))));
    m_pTutorialNode->addChild(arrow, 1, "arrow");
}

void TutorialManager::showHintTutorial(const engine::Vec2& target) {
    // Mid-screen, clear of the wheel: at the bottom of the screen the box would hide the letters below it.
    showBox({"TutorHint", 40, 150},
            {m_safeOrigin.x + m_safeSize.width / 2, m_safeOrigin.y + m_safeSize.height / 2});
    addArrow({target.x, target.y + m_fArrowHeight / 2 + 10}, false);
}

void TutorialManager::showShuffleTutorial(const engine::Vec2& target) {
    showBox({"TutorShuffle", 35, 150},
            {m_safeOrigin.x + m_safeSize.width / 2, m_safeOrigin.y + m_safeSize.height / 2});
    addArrow({target.x, target.y + m_fArrowHeight / 2 + 10}, false);
}

void TutorialManager::showRevealButtonTutorial(const engine::Vec2& target) {
    showBox({"TutorFreq", 30, 120},
            {m_safeOrigin.x + m_safeSize.width / 2, m_safeOrigin.y + m_safeSize.height / 2 + m_fBoxHeight});
    addArrow({target.x, target.y + m_fArrowHeight / 2 + 10}, false);
}

void TutorialManager::showTutorialForDailyTaskButton(const engine::Vec2& target) {
    createTuorialTouch();
    showBox({"check out daily Task's and complete Task's to earn more coins", 35, 120},
            {m_safeOrigin.x + m_safeSize.width / 2, target.y - 1.3f * m_fBoxHeight});
    addArrow({target.x, target.y - m_fArrowHeight / 2}, true);
    m_pTouchHole->setPosition(target.x, target.y + kHoleSide / 2);
}

void TutorialManager::showTutorialForLeaderboard(const engine::Vec2& target) {
    createTuorialTouch();
    // Without a service to sign in to, the box only points at the open leaderboard.
    const bool canSignIn = FacebookManager::getInstance()->getPlugin()->hasService();
    showBox({canSignIn ? "login with Facebook to join the leaderboard" : "LeaderboardOpen", 35, 120},
            {m_safeOrigin.x + m_safeSize.width / 2, target.y + 1.3f * m_fBoxHeight});
    addArrow({target.x, target.y + m_fArrowHeight / 2}, false);
    m_pTouchHole->setPosition(target.x, target.y - kHoleSide / 2);
}

void TutorialManager::removeTuorial() {
    if (m_pTutorialNode) {
        m_pTutorialNode->removeAllChildren();
        m_pTutorialNode->removeFromParent();
        m_pTutorialNode = nullptr;
    }
    m_pTouchHole = nullptr;
    m_pText = nullptr;
    removeAllChildren();
}

std::string TutorialManager::getTutorialText() const { return m_pText ? m_pText->getString() : std::string(); }

engine::Label* TutorialManager::createLabelBasedOnLang(const std::string& tag, float fontSize) {
    return createTranslatedLabel(tag, fontSize);
}
