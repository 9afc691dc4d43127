#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

/// Base of every modal window: placed over the screen's safe area, it reports how it was closed by a short
/// result name and then calls the close callback its manager gave it.
class PopUp : public engine::Node {
public:
    using CloseCallback = std::function<void()>;
    /// The name of the close button that `closeByKey` presses.
    static constexpr const char* kCloseButtonName = "closeButton";

    /// Reads the safe area from the director and keeps `closeCallback`.
    explicit PopUp(CloseCallback closeCallback = {});
    /// Empties the engine's texture cache, as every closed pop-up does.
    ~PopUp() override;

    /// Handles one of the pop-up's buttons; the base does nothing.
    virtual void OnButtonPressed(engine::Ref* sender);
    /// Shows or hides native ads inside the pop-up; the base does nothing.
    virtual void setNativeAdsVisible(bool visible);
    /// Answers the desktop's Escape as the pop-up's close button would (the base presses the visible, enabled
    /// button named "closeButton"); returns false when the pop-up has no such answer and stays as it is.
    virtual bool closeByKey();
    /// Returns a copy of the content rectangle.
    virtual engine::Rect getPopUpContentRect() const { return m_popUpContentRect; }

    /// Returns the result name left before the close callback ran; empty until then.
    const std::string& getResultName() const { return m_strResultName; }
    /// Stores the result name that the manager will read.
    void setResultName(const std::string& name) { m_strResultName = name; }
    /// Stores `name` and calls the close callback when there is one.
    void closeWithResult(const std::string& name);

protected:
    engine::Rect m_popUpContentRect;
    engine::Vec2 m_centre;
    engine::Rect m_safeArea;
    engine::Size m_safeSize;
    engine::Vec2 m_safeOrigin;
    std::string m_strResultName;
    CloseCallback m_closeCallback;
};
