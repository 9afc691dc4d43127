#pragma once

#include "engine/scene/Scene.h"

namespace engine {

/// A scene that plays while one scene replaces another; both scenes draw during it.
///
/// Passed to `Director::replaceScene`. When it starts, the incoming scene enters (its `onEnter` runs at the
/// start); when its duration has passed, the outgoing scene exits and is cleaned up, the incoming one becomes the
/// running scene and gets `onEnterTransitionDidFinish`. Input is blocked while it plays. Subclasses place the two
/// scenes for a progress from 0 to 1.
class TransitionScene : public Scene {
public:
    ~TransitionScene() override;

    /// Returns the scene that comes in.
    Scene* getInScene() const { return m_inScene; }
    /// Returns the scene that goes out (null until the transition starts).
    Scene* getOutScene() const { return m_outScene; }
    /// Returns the length of the transition in seconds.
    float getDuration() const { return m_duration; }
    /// Returns true once the transition has handed over to the incoming scene.
    bool isFinished() const { return m_finished; }

    /// Starts the transition from `outgoing` (may be null); called by the director.
    void start(Scene* outgoing);
    /// Advances the transition by `dt`; returns true on the frame it finishes. Called by the director.
    bool advance(float dt);
    /// Ends the transition at once, as if its time had run out.
    void finish();

    /// Adds `child` to the incoming scene: what is added to the running scene during a transition stays on screen.
    void addChild(Node* child, int localZOrder) override;
    using Scene::addChild;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToFrame) override;

protected:
    TransitionScene() = default;
    /// Sets the transition up; fails when `inScene` is null.
    bool initWithDuration(float duration, Scene* inScene);
    /// Places the two scenes for `progress` in [0, 1].
    virtual void layout(float progress) = 0;
    /// Returns how far a scene travels to come in from beyond the screen's edge: the width of the design area or of
    /// the screen, whichever is wider.
    float slideDistance() const;
    /// Makes, sets up and autoreleases a transition of type T, or returns null when `inScene` is null.
    template <typename T> static T* makeTransition(float duration, Scene* inScene) {
        auto* transition = new T();
        if (!transition->initWithDuration(duration, inScene)) {
            delete transition;
            return nullptr;
        }
        transition->autorelease();
        return transition;
    }
    /// Returns true when the incoming scene draws above the outgoing one.
    virtual bool isInSceneOnTop() const { return true; }

private:
    Scene* m_inScene = nullptr;
    Scene* m_outScene = nullptr;
    float m_duration = 0.0f;
    double m_elapsed = 0.0;
    bool m_started = false;
    bool m_finished = false;
};

} // namespace engine
