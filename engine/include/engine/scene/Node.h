#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Touch;

/// An element of the scene graph: a transform, a colour, children, and the hooks for updates, actions and drawing.
///
/// A node owns its children (it retains them). Children draw in ascending local z-order, ties in the order they
/// were added; children with negative z draw before the node itself. The drawing order is also the touch order:
/// what draws on top is asked first. Positions are in the parent's space; the anchor point (a fraction of the
/// content size) is the point that sits at the position and about which the node scales and rotates.
///
/// Timers and actions of a node run only while the node is in the running scene; they and the node's event
/// listeners are removed by `cleanup()`, which `removeFromParent()` calls by default.
class Node : public Ref {
public:
    /// Tag of a node that has none.
    static constexpr int INVALID_TAG = -1;

    /// Returns a new autoreleased empty node.
    static Node* create();
    ~Node() override;

    /// Sets the node up after construction; subclasses extend it and return false on failure.
    virtual bool init();

    // --- Tree -------------------------------------------------------------------------------------------------

    /// Adds `child` at its current local z-order; a child that already has a parent is not added.
    virtual void addChild(Node* child);
    /// Adds `child` at local z-order `localZOrder`.
    virtual void addChild(Node* child, int localZOrder);
    /// Adds `child` at local z-order `localZOrder` with tag `tag`.
    virtual void addChild(Node* child, int localZOrder, int tag);
    /// Adds `child` at local z-order `localZOrder` with name `name`.
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Removes `child`; with `cleanup`, also stops its actions, timers and listeners (and those of its subtree).
    virtual void removeChild(Node* child, bool cleanup = true);
    /// Removes the first child with tag `tag`.
    void removeChildByTag(int tag, bool cleanup = true);
    /// Removes the first child named `name`.
    void removeChildByName(const std::string& name, bool cleanup = true);
    /// Removes every child with cleanup.
    void removeAllChildren();
    /// Removes every child, with or without cleanup.
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Removes this node from its parent with cleanup.
    void removeFromParent();
    /// Removes this node from its parent, with or without cleanup.
    void removeFromParentAndCleanup(bool cleanup);

    /// Returns the first child with tag `tag`, or null.
    Node* getChildByTag(int tag) const;
    /// Returns the first child with tag `tag` cast to T, or null when absent or of another type.
    template <typename T> T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
    /// Returns the first child named `name`, or null.
    Node* getChildByName(const std::string& name) const;
    /// Returns the first child named `name` cast to T, or null when absent or of another type.
    template <typename T> T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    /// Returns the children in the order they were added (sorted into drawing order when drawn).
    const std::vector<Node*>& getChildren() const { return m_children; }
    /// Returns the children in drawing order.
    const std::vector<Node*>& getChildrenInDrawOrder();
    /// Returns the number of children.
    size_t getChildrenCount() const { return m_children.size(); }
    /// Returns the parent, or null.
    Node* getParent() const { return m_parent; }
    /// Returns the scene-graph root this node hangs under (itself when it has no parent).
    Node* getRoot();

    // --- Identity ---------------------------------------------------------------------------------------------

    /// Sets the tag used by `getChildByTag`.
    void setTag(int tag) { m_tag = tag; }
    /// Returns the tag.
    int getTag() const { return m_tag; }
    /// Sets the name used by `getChildByName`.
    void setName(const std::string& name) { m_name = name; }
    /// Returns the name.
    const std::string& getName() const { return m_name; }
    /// Sets the z-order among siblings; equal values keep the order of addition.
    void setLocalZOrder(int z);
    /// Returns the z-order among siblings.
    int getLocalZOrder() const { return m_localZOrder; }
    /// Moves `child` (a child of this node) to z-order `localZOrder`.
    void reorderChild(Node* child, int localZOrder);

    // --- Geometry ---------------------------------------------------------------------------------------------

    /// Sets the position in the parent's space.
    void setPosition(const Vec2& position);
    /// Sets the position in the parent's space.
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    /// Returns the position in the parent's space.
    const Vec2& getPosition() const { return m_position; }
    /// Sets the x of the position.
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    /// Sets the y of the position.
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    /// Returns the x of the position.
    float getPositionX() const { return m_position.x; }
    /// Returns the y of the position.
    float getPositionY() const { return m_position.y; }
    /// Sets the anchor point as a fraction of the content size.
    void setAnchorPoint(const Vec2& anchor);
    /// Returns the anchor point as a fraction of the content size.
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    /// Returns the anchor point in node units.
    Vec2 getAnchorPointInPoints() const;
    /// Makes the node ignore its anchor for placement: its bottom-left corner sits at the position.
    void setIgnoreAnchorPointForPosition(bool ignore);
    /// Returns true when the anchor is ignored for placement.
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    /// Sets the untransformed size of the node.
    virtual void setContentSize(const Size& size);
    /// Returns the untransformed size of the node.
    const Size& getContentSize() const { return m_contentSize; }
    /// Sets both scale factors.
    void setScale(float scale) { setScale(scale, scale); }
    /// Sets the horizontal and vertical scale factors.
    void setScale(float scaleX, float scaleY);
    /// Sets the horizontal scale factor.
    void setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
    /// Sets the vertical scale factor.
    void setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }
    /// Returns the horizontal scale factor (the scale of uniformly scaled nodes).
    float getScale() const { return m_scaleX; }
    /// Returns the horizontal scale factor.
    float getScaleX() const { return m_scaleX; }
    /// Returns the vertical scale factor.
    float getScaleY() const { return m_scaleY; }
    /// Sets the rotation in degrees, clockwise on screen.
    void setRotation(float degrees);
    /// Returns the rotation in degrees, clockwise.
    float getRotation() const { return m_rotation; }
    /// Sets the rotation in degrees about the vertical axis through the anchor (a card or coin turning); seen
    /// head-on it narrows the node by cos(angle) and mirrors it past 90°.
    void setRotationY(float degrees);
    /// Returns the rotation about the vertical axis in degrees.
    float getRotationY() const { return m_rotationY; }

    /// Returns the transform from this node's space to its parent's space.
    const AffineTransform& getNodeToParentTransform() const;
    /// Returns the transform from this node's space to world (scene) space.
    AffineTransform getNodeToWorldTransform() const;
    /// Returns the transform from world space to this node's space.
    AffineTransform getWorldToNodeTransform() const;
    /// Converts a world point into this node's space (origin at the bottom-left of the content).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// Converts a point of this node's space into world space.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Converts a world point into this node's space measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    /// Converts a point measured from the anchor point into world space.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// Converts a touch location into this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    /// Returns the content rectangle transformed into the parent's space (its axis-aligned bounds).
    Rect getBoundingBox() const;
    /// Returns true when the world point falls inside the node's content rectangle (as drawn, rotation included).
    bool containsWorldPoint(const Vec2& worldPoint) const;
    /// Returns true when the node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // --- Appearance -------------------------------------------------------------------------------------------

    /// Shows or hides the node and its subtree.
    void setVisible(bool visible);
    /// Returns true unless hidden.
    bool isVisible() const { return m_visible; }
    /// Sets the node's own opacity (0 transparent to 255 opaque).
    virtual void setOpacity(uint8_t opacity);
    /// Returns the node's own opacity.
    uint8_t getOpacity() const { return m_realOpacity; }
    /// Returns the opacity it is drawn with (own opacity times the parent's when the parent cascades).
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    /// Sets the node's own tint colour (white leaves pictures unchanged).
    virtual void setColor(const Color3B& color);
    /// Returns the node's own tint colour.
    const Color3B& getColor() const { return m_realColor; }
    /// Returns the colour it is drawn with (own colour times the parent's when the parent cascades).
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    /// Makes the node's displayed opacity multiply into its children's (off by default).
    void setCascadeOpacityEnabled(bool enabled);
    /// Returns true when opacity cascades to the children.
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    /// Makes the node's displayed colour multiply into its children's (off by default).
    void setCascadeColorEnabled(bool enabled);
    /// Returns true when colour cascades to the children.
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    /// Recomputes the displayed opacity from the parent's displayed opacity and passes it on when cascading.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    /// Recomputes the displayed colour from the parent's displayed colour and passes it on when cascading.
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- Lifecycle --------------------------------------------------------------------------------------------

    /// Called when the node joins the running scene; subclasses call the base first.
    virtual void onEnter();
    /// Called when the transition that brought the node in has finished.
    virtual void onEnterTransitionDidFinish();
    /// Called when a transition that takes the node out starts.
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves the running scene; subclasses call the base last.
    virtual void onExit();
    /// Stops the node's actions, timers and listeners, and those of its children.
    virtual void cleanup();
    /// Returns true while the node is part of the running scene.
    bool isRunning() const { return m_running; }

    // --- Updates and timers -----------------------------------------------------------------------------------

    /// Calls `update(dt)` every frame while running.
    void scheduleUpdate();
    /// Calls `update(dt)` every frame; lower priorities run first.
    void scheduleUpdateWithPriority(int priority);
    /// Stops calling `update(dt)`.
    void unscheduleUpdate();
    /// Per-frame hook called after `scheduleUpdate`.
    virtual void update(float dt);
    /// Arms timer `key`: `callback` every frame until unscheduled (re-arming a key replaces it).
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    /// Arms timer `key`: `callback` every `interval` seconds until unscheduled.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    /// Arms timer `key`: after `delay` (or `interval`), then every `interval`, `repeat` more times.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    /// Arms timer `key` to fire once after `delay` seconds.
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    /// Disarms timer `key`.
    void unschedule(const std::string& key);
    /// Returns true while timer `key` is armed.
    bool isScheduled(const std::string& key) const;
    /// Disarms every timer and the update.
    void unscheduleAllCallbacks();
    /// Pauses the node's timers, update, actions and listeners.
    virtual void pause();
    /// Resumes the node's timers, update, actions and listeners.
    virtual void resume();

    // --- Actions ----------------------------------------------------------------------------------------------

    /// Starts `action` on this node and returns it.
    Action* runAction(Action* action);
    /// Stops `action`.
    void stopAction(Action* action);
    /// Stops the first running action with tag `tag`.
    void stopActionByTag(int tag);
    /// Stops every running action with tag `tag`.
    void stopAllActionsByTag(int tag);
    /// Stops every running action of this node.
    void stopAllActions();
    /// Returns the first running action with tag `tag`, or null.
    Action* getActionByTag(int tag) const;
    /// Returns the number of actions running on this node.
    size_t getNumberOfRunningActions() const;

    // --- Drawing ----------------------------------------------------------------------------------------------

    /// Draws this node and its subtree in drawing order, given the transform from the parent to the frame.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToFrame);
    /// Draws the node itself; `nodeToFrame` maps node units to frame pixels. The base draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity);

protected:
    Node();

    /// Called whenever the transform changed (position, anchor, size, scale, rotation).
    virtual void onTransformChanged() {}
    /// Draws the children with negative z, then the node, then the others (used by `visit` overrides).
    void visitChildrenAndSelf(Renderer& renderer, const AffineTransform& nodeToFrame);

private:
    void markTransformDirty();

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    std::vector<Node*> m_drawOrder;
    bool m_drawOrderDirty = false;

    int m_tag = INVALID_TAG;
    std::string m_name;
    int m_localZOrder = 0;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    float m_rotationY = 0.0f;
    bool m_ignoreAnchor = false;
    mutable bool m_transformDirty = true;
    mutable AffineTransform m_transform;

    bool m_visible = true;
    uint8_t m_realOpacity = 255;
    uint8_t m_displayedOpacity = 255;
    Color3B m_realColor = Color3B::WHITE;
    Color3B m_displayedColor = Color3B::WHITE;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;

    bool m_running = false;
};

} // namespace engine
