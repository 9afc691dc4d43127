#include "popups/PopUp.h"

#include "engine/base/Director.h"
#include "engine/render/TextureCache.h"

PopUp::PopUp(CloseCallback closeCallback) : m_closeCallback(std::move(closeCallback)) {
    Node::init();
    m_safeArea = engine::Director::getInstance()->getSafeAreaRect();
    m_safeSize = m_safeArea.size;
    m_safeOrigin = m_safeArea.origin;
    m_centre = m_safeOrigin + engine::Vec2(m_safeSize.width, m_safeSize.height) * 0.5f;
}

PopUp::~PopUp() {
    auto* cache = engine::TextureCache::getInstance();
    cache->removeAllTextures();
    cache->removeUnusedTextures();
}

void PopUp::OnButtonPressed(engine::Ref* /*sender*/) {}

void PopUp::setNativeAdsVisible(bool /*visible*/) {}

void PopUp::closeWithResult(const std::string& name) {
    m_strResultName = name;
    if (m_closeCallback) m_closeCallback();
}
