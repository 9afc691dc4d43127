#include "engine/ui/Menu.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "ui/Visibility.h"

namespace engine {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->init() || !menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    const Size size = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(size);
    setPosition(size.width / 2, size.height / 2);
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

void Menu::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (!enabled) touchCancelled();
}

void Menu::onEnter() {
    Layer::onEnter();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (m_listener && dispatcher->hasListener(m_listener.get())) return;
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch->getLocation()); };
    m_listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch->getLocation()); };
    m_listener->onTouchEnded = [this](Touch*, Event*) { touchEnded(); };
    m_listener->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_listener.get(), this);
}

void Menu::onExit() {
    touchCancelled();
    Layer::onExit();
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const auto& children = getChildrenInDrawOrder();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && (item->isEnabled() || item->answersWhenDisabled()) &&
            item->rect().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::touchBegan(const Vec2& worldPoint) {
    if (!m_enabled || m_tracking || !shownInRunningScene(this)) return false;
    MenuItem* item = itemAt(worldPoint);
    if (!item) return false;
    m_tracking = true;
    m_selected = item;
    showPressed(item, true);
    return true;
}

void Menu::touchMoved(const Vec2& worldPoint) {
    if (!m_tracking) return;
    MenuItem* item = itemAt(worldPoint);
    if (item == m_selected.get()) return;
    showPressed(m_selected.get(), false);
    m_selected = item;
    showPressed(item, true);
}

void Menu::touchEnded() {
    if (!m_tracking) return;
    m_tracking = false;
    RefPtr<MenuItem> item = m_selected;
    m_selected = nullptr;
    if (!item) return;
    showPressed(item.get(), false);
    if (m_enabled) item->activate();
}

void Menu::touchCancelled() {
    m_tracking = false;
    showPressed(m_selected.get(), false);
    m_selected = nullptr;
}

void Menu::showPressed(MenuItem* item, bool pressed) {
    // A disabled item keeps its disabled look while a tap on it is answered.
    if (!item || !item->isEnabled()) return;
    if (pressed) item->selected();
    else item->unselected();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* child : getChildren())
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* child : getChildren())
        width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

} // namespace engine
