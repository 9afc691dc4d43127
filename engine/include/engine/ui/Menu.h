#pragma once

#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

#include <vector>

namespace engine {

/// Holds menu items and turns touches into their callbacks: the item under the finger shows its selected look
/// and is activated when the finger lifts on it. Claimed touches are swallowed.
///
/// Like a layer it fills the design area; its position is its centre (the design area's centre by default)
/// and items are placed relative to it.
class Menu : public Layer {
public:
    /// Returns an empty menu.
    static Menu* create();
    /// Returns a menu of the items (null entries are skipped).
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    /// Returns a menu of the items (null entries are skipped).
    template <typename... Items> static Menu* create(MenuItem* first, Items... rest) {
        return createWithArray({first, static_cast<MenuItem*>(rest)...});
    }

    /// Enables or disables every touch on the menu.
    void setEnabled(bool enabled);
    /// Returns true when the menu reacts to touches.
    bool isEnabled() const { return m_enabled; }
    /// Stacks the items vertically, centred, `padding` apart.
    void alignItemsVerticallyWithPadding(float padding);
    /// Lines the items up horizontally, centred, `padding` apart.
    void alignItemsHorizontallyWithPadding(float padding);
    /// Stacks the items vertically, 5 units apart.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    /// Lines the items up horizontally, 5 units apart.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }

    void onEnter() override;
    void onExit() override;

protected:
    Menu() = default;
    bool initWithArray(const std::vector<MenuItem*>& items);

private:
    MenuItem* itemAt(const Vec2& worldPoint);
    static void showPressed(MenuItem* item, bool pressed);
    bool touchBegan(const Vec2& worldPoint);
    void touchMoved(const Vec2& worldPoint);
    void touchEnded();
    void touchCancelled();

    RefPtr<EventListenerTouchOneByOne> m_listener;
    RefPtr<MenuItem> m_selected;
    bool m_enabled = true;
    bool m_tracking = false;
};

} // namespace engine
