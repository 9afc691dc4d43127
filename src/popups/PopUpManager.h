#pragma once

#include "popups/PopUpTypes.h"

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {
class Layer;
class Sprite;
}
class PopUp;
class PopUpHost;

/// Opens at most one pop-up at a time over a dimmed background on one screen, animates it, acts on the result
/// name it leaves when it closes, and routes the back key.
///
/// Kinds are created through a registry of factories: a kind whose class is not registered is unavailable, and
/// a request for it does nothing at all (callers check `isPopUpAvailable` before they disable their buttons).
class PopUpManager : public engine::Node {
public:
    /// Builds a pop-up of one kind with the given close callback (a new object, not yet autoreleased).
    using Factory = std::function<PopUp*(std::function<void()>)>;

    /// Makes the manager of `host` (which must implement PopUpHost) for a screen of type `type`.
    PopUpManager(engine::Layer* host, eScreenType type);
    /// Removes a pop-up still on screen before the node goes.
    ~PopUpManager() override;
    /// Returns a new autoreleased manager (the host adds it to itself at z-order 3).
    static PopUpManager* create(engine::Layer* host, eScreenType type);
    /// Returns the scale pop-ups are drawn at over `safeArea`: the design scale, less on a phone so narrow that a
    /// pop-up would touch its edges.
    static float popUpScale(const engine::Size& safeArea);

    /// Opens a pop-up of kind `type`; dropped while another one is loading or open, or when the kind is unavailable.
    void LoadPopUp(PopUpType type);
    /// Close callback of every pop-up: acts on the current pop-up's result name.
    void popUpCallback();
    /// Runs the open or close animation on the current pop-up.
    void PopUpTransitionAnimation(PopUpTransitionType transition);
    /// Removes the current pop-up at once (end of the close animation).
    void UnLoadPopUp();
    /// Creates the dimming background (transparent until faded in).
    void AddAlphaBg();
    /// Removes the dimming background.
    void RemoveAlphaBg();
    /// Asks the host to open the pop-up known by `name` after 0.4 s.
    void LoadOtherPopUp(const std::string& name);
    /// Makes sure the host listens to "UpdateCoins".
    void CheckWithUpdateCoinEvent();
    /// The device's back key.
    void OnKeyButtonPressed();
    /// The desktop's Escape: closes the pop-up on top as its close button would (nothing when it has no close
    /// answer, as the first-launch language question); returns true when a pop-up is on show, so the key stops.
    bool closePopUpByKey();
    /// Returns the manager under `root` that has a pop-up on show, or null.
    static PopUpManager* findShowing(engine::Node* root);
    /// Returns the kind on screen (POPUP_NONE when none).
    PopUpType getPopUpType() const { return m_eCurrentType; }
    /// Returns the pop-up on screen, or null.
    PopUp* getPopUp() const { return m_pCurrentPopUp; }
    /// Returns the screen the manager serves.
    eScreenType getScreenType() const { return m_eScreenType; }
    /// Returns the screen layer that hosts the manager (null when it offers no host operations).
    PopUpHost* getHost() const { return m_pHost; }
    /// Returns true from a request until the pop-up has been unloaded.
    bool isLoading() const { return m_bLoadingGuard; }
    /// Returns true when a request for `type` would open a pop-up now (kind available, none loading).
    bool canLoadPopUp(PopUpType type) const;

    /// Registers (or replaces) the factory of a kind.
    static void registerPopUpKind(PopUpType type, Factory factory);
    /// Removes the factory of a kind (it becomes unavailable).
    static void unregisterPopUpKind(PopUpType type);
    /// Returns true when the kind's class is registered.
    static bool isPopUpAvailable(PopUpType type);
    /// Maps a name of the hosts' `LoadOtherPopUp` to a kind for a screen; POPUP_NONE when the screen does not
    /// know the name.
    static PopUpType getPopUpTypeForName(eScreenType screen, const std::string& name);

private:
    void closeThenOpenLater(const std::string& name);

    PopUpHost* m_pHost = nullptr;
    PopUp* m_pCurrentPopUp = nullptr;
    engine::Sprite* m_pAlphaBg = nullptr;
    eScreenType m_eScreenType;
    PopUpType m_eCurrentType = POPUP_NONE;
    float m_fBgOpacity = 200.0f;
    bool m_bLoadingGuard = false;
    engine::Size m_safeSize;
    engine::Vec2 m_safeOrigin;
};
