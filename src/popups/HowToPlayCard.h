#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <functional>

namespace engine {
class EventListenerTouchOneByOne;
}

/// The settings' short how-to card: one framed panel over the pop-up that says how a level is played (swipe,
/// rows, hint, shuffle, bonus words). It takes every touch while it shows; its close button and OK remove it.
class HowToPlayCard : public engine::Node {
public:
    /// The name the card goes by in its pop-up.
    static constexpr const char* kName = "howToPlay";

    /// Returns a new autoreleased card the size of `panel` (the pop-up's frame rectangle, in its space);
    /// `closed` runs once it has removed itself.
    static HowToPlayCard* create(const engine::Rect& panel, std::function<void()> closed);
    ~HowToPlayCard() override;

    /// Hides the card and removes it on the next step, as its buttons do; `closed` runs at once.
    void close();

private:
    HowToPlayCard(const engine::Rect& panel, std::function<void()> closed);
    engine::Node* makeLine(const char* icon, const char* tag, float width);

    engine::Rect m_panel;
    std::function<void()> m_closed;
    engine::EventListenerTouchOneByOne* m_pSwallow = nullptr;
};
