#pragma once

#include "engine/scene/Layer.h"
#include "promotion/PromotionEntry.h"

#include <functional>

namespace engine {
class Label;
class MenuItemSprite;
class Texture;
} // namespace engine

/// The full-screen card of a house ad, drawn over the whole window and swallowing every touch. An interstitial
/// card offers its close button after a short countdown; a rewarded card can be closed at once but pays only
/// once its countdown has run out.
class HouseAdCard : public engine::Layer {
public:
    /// What the card reports: the player closed it, the countdown of a rewarded card ran out, the app was opened.
    struct Callbacks {
        std::function<void()> onClose;
        std::function<void()> onReward;
        std::function<void()> onOpenApp;
    };

    /// Returns a new autoreleased card for `entry` with its icon; `seconds` is the countdown.
    static HouseAdCard* create(const PromotionEntry& entry, engine::Texture* icon, bool rewarded, int seconds,
                               Callbacks callbacks);

    /// Returns the close button.
    engine::MenuItemSprite* getCloseButton() const { return m_pCloseBtn; }
    /// Returns the install button.
    engine::MenuItemSprite* getInstallButton() const { return m_pInstallBtn; }
    /// Returns the countdown line.
    engine::Label* getCountdownLabel() const { return m_pCountdown; }
    /// Returns true once a rewarded card's countdown has run out.
    bool isRewardEarned() const { return m_bEarned; }

    HouseAdCard() = default;

private:
    bool initCard(const PromotionEntry& entry, engine::Texture* icon, bool rewarded, int seconds, Callbacks callbacks);
    void buildPanel(const PromotionEntry& entry, engine::Texture* icon);
    void tick();
    void showCountdown();

    Callbacks m_callbacks;
    engine::MenuItemSprite* m_pCloseBtn = nullptr;
    engine::MenuItemSprite* m_pInstallBtn = nullptr;
    engine::Label* m_pCountdown = nullptr;
    bool m_bRewarded = false;
    bool m_bEarned = false;
    bool m_bClosed = false;
    int m_iSecondsLeft = 0;
};
