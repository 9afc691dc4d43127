#pragma once

#include "engine/base/Types.h"

/// Lays the screens out again when the window or the page changes shape: the design scale follows the new safe
/// area, and the menu, the country picker or the level map on show is built afresh for it once the size has
/// rested a moment. A game screen keeps its level (and its layout) until it is left.
class ScreenRefit {
public:
    /// Starts following the director's screen changes from the geometry the screens are laid out for now.
    static void install();

private:
    static void onScreenChanged();
    static void rebuild();
};
