/*
 * Measures the safe area once, when a modal window is built, and carries the way it closed back to
 * its owner. The result name is stored before the close callback runs, so the callback can already
 * read it. Closing by key presses the window's own close button, so both routes run the same code.
 */
#include "popups/PopUp.h"

#include "engine/base/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/MenuItem.h"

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

namespace {
// The first visible, enabled menu item called `name` under `node`.
engine::MenuItem* findActiveItem(engine::Node* node, const std::string& name) {
    for (engine::Node* child : node->getChildren()) {
        // A hidden node rules out its whole subtree, while a disabled item is still searched for
        // children.
        if (!child->isVisible()) continue;
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (item && item->getName() == name && item->isEnabled()) return item;
        if (engine::MenuItem* found = findActiveItem(child, name)) return found;
    }
    return nullptr;
}
} // namespace

bool PopUp::closeByKey() {
    engine::MenuItem* close = findActiveItem(this, kCloseButtonName);
    if (!close) return false;
    close->activate();
    return true;
}

void PopUp::closeWithResult(const std::string& name) {
    m_strResultName = name;
    // The constructor's default callback is empty, and calling an empty std::function throws.
    if (m_closeCallback) m_closeCallback();
}
