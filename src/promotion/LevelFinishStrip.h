#pragma once

#include "engine/scene/Node.h"

#include <vector>

namespace engine {
class MenuItemSprite;
}

/// The row of level-finish apps under the level-complete pop-up's frame: one button per app, its cached icon
/// "gamesIcon%d.png" (numbered from 1) in a round window, opening the app's store address when pressed.
class LevelFinishStrip : public engine::Node {
public:
    /// Distance between the buttons' centres.
    static constexpr float kSpacing = 127.8f;
    /// Gap between the frame's bottom edge and the row.
    static constexpr float kGapBelowFrame = 10.0f;

    /// Returns a new autoreleased strip centred under `frame` (in the parent's space); null without apps.
    static LevelFinishStrip* create(const engine::Rect& frame);

    /// Plays the click and opens the level-finish app whose index is the sender's tag.
    void moreGamesBtnCallback(engine::Ref* sender);
    /// Returns the buttons, in order.
    const std::vector<engine::MenuItemSprite*>& getButtons() const { return m_vButtons; }

    LevelFinishStrip() = default;

private:
    bool initStrip(const engine::Rect& frame);

    std::vector<engine::MenuItemSprite*> m_vButtons;
};
