#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    item->init();
    item->setCallback(std::move(callback));
    item->autorelease();
    return item;
}

void MenuItem::activate() {
    const Callback callback = m_enabled ? m_callback : m_disabledCallback;
    if (!callback) return;
    RefPtr<MenuItem> self(this); // the callback may remove the item
    callback(this);
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

} // namespace engine
