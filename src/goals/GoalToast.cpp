/*
 * Shows a toast that drops in from above the safe area, stays for a while, leaves upwards and then
 * removes itself. The constructor only stores the name and the safe area. buildAndAnimate creates
 * the nodes and starts the movement, so the icon path and scale must be set before it is called.
 */
#include "goals/GoalToast.h"

#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "popups/ComfortSettings.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticIn.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {
constexpr float kElasticPeriod = 0.85f;

// A picture that cannot be loaded is replaced by an empty sprite, so buildAndAnimate can place and
// fill the result without null checks.
engine::Sprite* spriteOrEmpty(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}
} // namespace

engine::Scene* GoalToast::getRunningScene() {
    // Asks only for an existing director, so the call does not create one; without it the result
    // is null.
    engine::Director* director = engine::Director::getInstanceIfExists();
    return director ? director->getRunningScene() : nullptr;
}

GoalToast::GoalToast(const std::string& name) : m_strName(name) {
    init();
    m_safeArea = engine::Director::getInstance()->getSafeAreaRect();
}

void GoalToast::buildAndAnimate(const std::string& titleTag, const std::string& descriptionTag) {
    m_toastBg = spriteOrEmpty("coins_popup_Bg.png");
    m_toastBg->setScale(m_fScale + 0.1f);
    // The toast waits 100 above the top of the safe area, and AnimateToasts takes this position as
    // its start, so it must be set first.
    m_toastBg->setPosition(m_safeArea.getMidX(), m_safeArea.getMaxY() + 100.0f);
    addChild(m_toastBg);
    const engine::Size size = m_toastBg->getContentSize();

    engine::Sprite* circle = spriteOrEmpty("circle-image.png");
    const engine::Size circleSize = circle->getContentSize();
    // Positions inside the toast are in the background's unscaled units and grow or shrink with
    // its scale.
    circle->setPosition(circleSize.width / 2 + 20, size.height / 2 - 5);
    m_toastBg->addChild(circle);
    engine::Sprite* icon = spriteOrEmpty(m_strIconPath);
    icon->setPosition(circleSize.width / 2, circleSize.height / 2);
    circle->addChild(icon);

    if (engine::Label* title = createLangLabel(titleTag, 33)) {
        // Centred and 64 narrower than the background, the title keeps 32 free on each side.
        title->setDimensions(size.width - 64, 0);
        title->setAlignment(engine::TextHAlignment::CENTER);
        title->setTextColor(engine::Color4B(255, 244, 55, 255));
        title->enableOutline(engine::Color4B(196, 56, 63, 255), 3);
        title->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        title->setPosition(size.width / 2, size.height - 8);
        m_toastBg->addChild(title);
    }
    if (engine::Label* description = createLangLabel(descriptionTag, 27)) {
        description->setDimensions(size.width - 150, 0);
        description->setTextColor(engine::Color4B::WHITE);
        description->enableOutline(engine::Color4B::BLACK, 2);
        description->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        // The text starts 10 right of the circle: for a circle 100 wide the centre is at 70, so
        // the text begins at 70 + 50 + 10 = 130.
        description->setPosition(circle->getPositionX() + circleSize.width / 2 + 10, size.height / 2 - 5);
        m_toastBg->addChild(description);
    }
    AnimateToasts();
}

void GoalToast::AnimateToasts() {
    const engine::Vec2 start = m_toastBg->getPosition();
    // The bounding box includes the scale, unlike the content size, so the distances fit the toast
    // as it appears.
    const float height = m_toastBg->getBoundingBox().size.height;
    // With reduced motion the toast drops in and leaves at once instead of sliding.
    const float move = ComfortSettings::getMotionTime(kMoveSeconds);
    // For a toast 150 high the centre moves down 200, from 100 above the safe area's top to 100
    // below it, so the upper edge rests 25 below the top.
    auto* dropIn = engine::EaseElasticIn::create(
        engine::MoveTo::create(move, engine::Vec2(start.x, start.y - height - 50)), kElasticPeriod);
    auto* leave = engine::EaseElasticOut::create(
        engine::MoveTo::create(move, engine::Vec2(start.x, start.y + height)), kElasticPeriod);
    // The movement runs on the background, while the removal runs on the toast itself, as a
    // separate timer. That timer counts the full kMoveSeconds twice rather than `move`, so
    // shortened moves still end before the node goes.
    m_toastBg->runAction(engine::Sequence::create(dropIn, engine::DelayTime::create(kStaySeconds), leave));
    // Out of sight the toast has no further use; leaving it would pile up one node per goal in the scene.
    runAction(engine::Sequence::create(engine::DelayTime::create(2 * kMoveSeconds + kStaySeconds),
                                       engine::RemoveSelf::create()));
}
