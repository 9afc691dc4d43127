#include "engine/scene/Node.h"

#include "ChildOrder.h"
#include "NodeTransform.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

#include <algorithm>

namespace engine {

namespace {
Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actions() {
    return Director::getInstance()->getActionManager();
}
EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}
Color3B multiply(const Color3B& a, const Color3B& b) {
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

// Children are walked over a retained copy so callbacks may add or remove nodes mid-walk.
// Children removed during the walk are skipped.
template <typename Fn> void forEachChildSafely(const Node* parent, const std::vector<Node*>& children, Fn&& fn) {
    std::vector<RefPtr<Node>> snapshot(children.begin(), children.end());
    for (auto& child : snapshot) {
        if (child->getParent() == parent) fn(child.get());
    }
}
} // namespace

Node::Node() = default;

Node::~Node() {
    if (Director* director = Director::getInstanceIfExists()) {
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
}

Node* Node::create() {
    auto* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

bool Node::init() {
    return true;
}

// --- Tree ---------------------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) addChild(child, child->m_localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    if (child->m_parent || child == this) {
        logWarning("Node::addChild: the child already has a parent");
        return;
    }
    child->retain();
    child->m_localZOrder = localZOrder;
    child->m_parent = this;
    m_children.push_back(child);
    m_drawOrderDirty = true;
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::WHITE);
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The callbacks above may have detached the child already.
    it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    m_children.erase(it);
    m_drawOrderDirty = true;
    child->m_parent = nullptr;
    // The parent's reference goes to the pool: code still running on the child this frame stays safe.
    child->autorelease();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    forEachChildSafely(this, m_children, [&](Node* child) { removeChild(child, cleanup); });
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildrenInDrawOrder() {
    if (m_drawOrderDirty || m_drawOrder.size() != m_children.size()) {
        m_drawOrder = m_children;
        sortIntoDrawOrder(m_drawOrder);
        m_drawOrderDirty = false;
    }
    return m_drawOrder;
}

Node* Node::getRoot() {
    Node* node = this;
    while (node->m_parent)
        node = node->m_parent;
    return node;
}

void Node::setLocalZOrder(int z) {
    if (z == m_localZOrder) return;
    m_localZOrder = z;
    if (m_parent) m_parent->m_drawOrderDirty = true;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->m_parent == this) child->setLocalZOrder(localZOrder);
}

// --- Geometry -----------------------------------------------------------------------------------------------------

void Node::markTransformDirty() {
    m_transformDirty = true;
    onTransformChanged();
}

void Node::setPosition(const Vec2& position) {
    if (position == m_position) return;
    m_position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == m_anchorPoint) return;
    m_anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == m_ignoreAnchor) return;
    m_ignoreAnchor = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (size == m_contentSize) return;
    m_contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX == m_scaleX && scaleY == m_scaleY) return;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (degrees == m_rotation) return;
    m_rotation = degrees;
    markTransformDirty();
}

void Node::setRotationY(float degrees) {
    if (degrees == m_rotationY) return;
    m_rotationY = degrees;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (m_transformDirty) {
        TransformParts parts;
        parts.position = m_position;
        parts.anchorInPoints = m_ignoreAnchor ? Vec2::ZERO : getAnchorPointInPoints();
        parts.scaleX = m_scaleX;
        parts.scaleY = m_scaleY;
        parts.rotationDegrees = m_rotation;
        parts.rotationYDegrees = m_rotationY;
        m_transform = composeNodeToParent(parts);
        m_transformDirty = false;
    }
    return m_transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, m_contentSize));
}

bool Node::containsWorldPoint(const Vec2& worldPoint) const {
    return Rect(Vec2::ZERO, m_contentSize).containsPoint(convertToNodeSpace(worldPoint));
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent) {
        if (!n->m_visible) return false;
    }
    return true;
}

// --- Appearance ---------------------------------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    m_visible = visible;
}

void Node::setOpacity(uint8_t opacity) {
    m_realOpacity = opacity;
    updateDisplayedOpacity((m_parent && m_parent->m_cascadeOpacity) ? m_parent->m_displayedOpacity : 255);
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    updateDisplayedColor((m_parent && m_parent->m_cascadeColor) ? m_parent->m_displayedColor : Color3B::WHITE);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == m_cascadeOpacity) return;
    m_cascadeOpacity = enabled;
    for (Node* child : m_children)
        child->updateDisplayedOpacity(enabled ? m_displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == m_cascadeColor) return;
    m_cascadeColor = enabled;
    for (Node* child : m_children)
        child->updateDisplayedColor(enabled ? m_displayedColor : Color3B::WHITE);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    m_displayedOpacity = multiply(m_realOpacity, parentOpacity);
    if (!m_cascadeOpacity) return;
    for (Node* child : m_children)
        child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    m_displayedColor = multiply(m_realColor, parentColor);
    if (!m_cascadeColor) return;
    for (Node* child : m_children)
        child->updateDisplayedColor(m_displayedColor);
}

// --- Lifecycle ----------------------------------------------------------------------------------------------------

void Node::onEnter() {
    m_running = true;
    forEachChildSafely(this, m_children, [](Node* child) {
        if (!child->m_running) child->onEnter();
    });
    resume();
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(this, m_children, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely(this, m_children, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    m_running = false;
    pause();
    forEachChildSafely(this, m_children, [](Node* child) {
        if (child->m_running) child->onExit();
    });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    dispatcher()->removeEventListenersForTarget(this);
    forEachChildSafely(this, m_children, [](Node* child) { child->cleanup(); });
}

// --- Updates and timers -------------------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler()->scheduleUpdate(this, priority, !m_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(callback, this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
    dispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
    dispatcher()->resumeEventListenersForTarget(this);
}

// --- Actions ------------------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    actions()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAction(Action* action) {
    actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actions()->removeAllActionsByTag(tag, this);
}

void Node::stopAllActions() {
    actions()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return actions()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actions()->getNumberOfRunningActionsInTarget(this);
}

// --- Drawing ------------------------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToFrame) {
    if (!m_visible) return;
    visitChildrenAndSelf(renderer, parentToFrame * getNodeToParentTransform());
}

void Node::visitChildrenAndSelf(Renderer& renderer, const AffineTransform& nodeToFrame) {
    const std::vector<Node*>& children = getChildrenInDrawOrder();
    size_t i = 0;
    for (; i < children.size() && children[i]->m_localZOrder < 0; ++i)
        children[i]->visit(renderer, nodeToFrame);
    draw(renderer, nodeToFrame, m_displayedOpacity);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, nodeToFrame);
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

} // namespace engine
