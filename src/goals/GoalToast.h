#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Scene;
class Sprite;
} // namespace engine

/// The card shared by the achievement and mission toasts: it drops in above the safe area's top, stays two
/// seconds, leaves upwards and then takes itself out of the scene.
class GoalToast : public engine::Node {
public:
    /// Seconds the card takes to drop in, and again to leave.
    static constexpr float kMoveSeconds = 0.5f;
    /// Seconds the card stays in view.
    static constexpr float kStaySeconds = 2.0f;

    /// Returns the scene a toast goes to, or null when none runs (then no toast is made).
    static engine::Scene* getRunningScene();

    /// Drops the card in, keeps it two seconds and moves it out of sight.
    void AnimateToasts();

    std::string m_strName;
    std::string m_strIconPath;
    int m_iNumber = 0;
    engine::Rect m_safeArea;
    engine::Sprite* m_toastBg = nullptr;

protected:
    explicit GoalToast(const std::string& name);
    /// Builds the card with the icon, the localized title of `titleTag` and the localized text of
    /// `descriptionTag`, then starts the animation.
    void buildAndAnimate(const std::string& titleTag, const std::string& descriptionTag);
};
