#pragma once

#include "engine/scene/Layer.h"
#include "promotion/PromotionEntry.h"

#include <functional>

namespace engine {
class MenuItemSprite;
class Texture;
} // namespace engine

/// The banner of a house ad: a strip along the bottom of the safe area with the app's icon, title and an install
/// button.
class HouseAdBanner : public engine::Layer {
public:
    /// Height of the strip in design units, before the design scale.
    static constexpr float kHeight = 96.0f;

    /// Returns a new autoreleased banner for `entry`; `onOpenApp` runs when the player presses it.
    static HouseAdBanner* create(const PromotionEntry& entry, engine::Texture* icon, std::function<void()> onOpenApp);

    /// Returns the install button.
    engine::MenuItemSprite* getInstallButton() const { return m_pInstallBtn; }

    HouseAdBanner() = default;

private:
    bool initBanner(const PromotionEntry& entry, engine::Texture* icon, std::function<void()> onOpenApp);

    std::function<void()> m_onOpenApp;
    engine::MenuItemSprite* m_pInstallBtn = nullptr;
};
