#include "engine/scene/TransitionScene.h"

#include "engine/base/Director.h"

#include <algorithm>

namespace engine {

TransitionScene::~TransitionScene() {
    if (m_inScene) m_inScene->release();
    if (m_outScene) m_outScene->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene) return false;
    Scene::init();
    m_duration = std::max(0.0f, duration);
    m_inScene = inScene;
    m_inScene->retain();
    return true;
}

void TransitionScene::start(Scene* outgoing) {
    if (m_started) return;
    m_started = true;
    if (outgoing && outgoing != m_inScene) {
        m_outScene = outgoing;
        m_outScene->retain();
    }
    layout(0.0f);
}

bool TransitionScene::advance(float dt) {
    if (m_finished || !m_started) return false;
    m_elapsed += dt;
    const bool done = m_elapsed + 1e-5 >= m_duration;
    layout(done ? 1.0f : static_cast<float>(m_elapsed / m_duration));
    return done;
}

void TransitionScene::finish() {
    if (m_finished) return;
    m_finished = true;
    m_inScene->setPosition(Vec2::ZERO);
    if (m_outScene) {
        Scene* out = m_outScene;
        m_outScene = nullptr;
        out->setPosition(Vec2::ZERO);
        if (out->isRunning()) out->onExit();
        out->cleanup();
        out->release();
    }
}

void TransitionScene::addChild(Node* child, int localZOrder) {
    m_inScene->addChild(child, localZOrder);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (m_outScene) m_outScene->onExitTransitionDidStart();
    if (!m_inScene->isRunning()) m_inScene->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToFrame) {
    Scene* bottom = isInSceneOnTop() ? m_outScene : m_inScene;
    Scene* top = isInSceneOnTop() ? m_inScene : m_outScene;
    if (bottom && !m_finished) bottom->visit(renderer, parentToFrame);
    if (top) top->visit(renderer, parentToFrame);
}

float TransitionScene::slideDistance() const {
    return std::max(getContentSize().width, Director::getInstance()->getVisibleSize().width);
}

} // namespace engine
