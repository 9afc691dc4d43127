#pragma once

#include "engine/scene/Node.h"
#include "promotion/PromotionData.h"

#include <string>

namespace engine {
class Label;
class MenuItemSprite;
} // namespace engine

/// The card of one promoted app inside the box "large_box.png": its icon, title, description and an install
/// button. The icon and the install button both play the click and open the app's store address. The card is
/// centred on its position; its content size is the box's.
class PromotionAppCard : public engine::Node {
public:
    /// Returns a new autoreleased card of `app` whose icon is the writable directory's `iconFile` ("pixel.png"
    /// while it is missing); `boxScaleY` stretches the box upwards for a roomier card; without `withTitle` the
    /// title is left to the pop-up around the card.
    static PromotionAppCard* create(const PromotedApp& app, const std::string& iconFile, float boxScaleY,
                                    bool withTitle = true);

    /// Plays the click and opens the app's store address.
    void InstallBtnCallBack();

    /// Returns the icon button.
    engine::MenuItemSprite* getIconButton() const { return m_pIconBtn; }
    /// Returns the install button.
    engine::MenuItemSprite* getInstallButton() const { return m_pInstallBtn; }
    /// Returns the title label (null without a title).
    engine::Label* getTitleLabel() const { return m_pTitle; }
    /// Returns true when the cached icon was shown (false: the placeholder).
    bool hasIcon() const { return m_bHasIcon; }

    PromotionAppCard() = default;

private:
    bool initCard(const PromotedApp& app, const std::string& iconFile, float boxScaleY, bool withTitle);

    std::string m_strAppUrl;
    engine::MenuItemSprite* m_pIconBtn = nullptr;
    engine::MenuItemSprite* m_pInstallBtn = nullptr;
    engine::Label* m_pTitle = nullptr;
    bool m_bHasIcon = false;
};
