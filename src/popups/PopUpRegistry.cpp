#include "popups/PopUpRegistry.h"

#include "popups/PopUp.h"
#include "promotion/GamePromotionPopUp.h"
#include "world/LevelCompletePopUp.h"

namespace {

template <typename T>
PopUp* makePopUp(std::function<void()> closeCallback) {
    return new T(std::move(closeCallback));
}

} // namespace

PopUpRegistry::PopUpRegistry() {
    // One line per kind whose class exists.
    m_factories[POPUP_LEVEL_COMPLETE] = makePopUp<LevelCompletePopUp>;
    m_factories[POPUP_GAME_PROMOTION] = makePopUp<GamePromotionPopUp>;
}

PopUpRegistry& PopUpRegistry::instance() {
    static PopUpRegistry registry;
    return registry;
}

void PopUpRegistry::set(PopUpType type, Factory factory) {
    if (factory) m_factories[type] = std::move(factory);
    else m_factories.erase(type);
}

bool PopUpRegistry::has(PopUpType type) const { return m_factories.count(type) != 0; }

PopUp* PopUpRegistry::make(PopUpType type, std::function<void()> closeCallback) const {
    const auto it = m_factories.find(type);
    return it == m_factories.end() ? nullptr : it->second(std::move(closeCallback));
}
