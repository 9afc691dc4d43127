#pragma once

#include "popups/PopUpTypes.h"

#include <functional>
#include <map>

class PopUp;

/// The factories of the pop-up kinds whose classes exist. A new kind joins by one line in the built-in table
/// (PopUpRegistry.cpp) or by `PopUpManager::registerPopUpKind` at start-up.
class PopUpRegistry {
public:
    using Factory = std::function<PopUp*(std::function<void()>)>;

    /// Returns the registry, filled with the built-in kinds on first use.
    static PopUpRegistry& instance();

    /// Sets (or, with an empty factory, removes) the factory of `type`.
    void set(PopUpType type, Factory factory);
    /// Returns the factory of `type` (empty when it has none).
    Factory get(PopUpType type) const;
    /// Returns true when `type` has a factory.
    bool has(PopUpType type) const;
    /// Makes a new pop-up of `type` with `closeCallback`; null when the kind has no factory.
    PopUp* make(PopUpType type, std::function<void()> closeCallback) const;

private:
    PopUpRegistry();

    std::map<PopUpType, Factory> m_factories;
};
