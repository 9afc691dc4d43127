#pragma once

#include "engine/base/Types.h"
#include "engine/platform/DesktopRunner.h"


namespace engine {

class Application;

/// Runs an application in a browser page: the whole canvas at the device's pixel ratio as the frame, with the page's
/// safe-area insets (`lexavoSafeInsets()`) left out of the safe area, following resizes and turns; the first finger
/// down (or the mouse) as the
/// one touch, keys as on the desktop (Escape is the back key), a hidden page as the background, and one 1/60 s
/// step of virtual time per display frame, at most 60 a second.
///
/// The writable directory lives in the browser's IndexedDB: the page mounts it before the program starts, and
/// whatever a frame wrote there is flushed to IndexedDB before the next frame runs.
class WebRunner {
public:
    /// The writable directory inside the page's file system.
    static constexpr const char* DATA_DIR = "/data/";
    /// The asset package's folder inside the page's file system.
    static constexpr const char* ASSET_DIR = "/assets/";

    /// Makes `options` the run's options, sets the steps of 1/60 s run per display frame (1 keeps the clock's
    /// pace), and points the asset root and the writable directory at the page's.
    static void prepare(const RunnerOptions& options, int stepsPerFrame = 1);
    /// Opens the canvas and starts `app`; the browser then runs the frames and this returns at once. Returns false
    /// when the canvas or the launch failed.
    static bool run(Application& app);
    /// Returns where a point of the game's design coordinates shows on the page, in CSS pixels of the canvas.
    static Vec2 designToPage(const Vec2& design);
    /// Returns true while the browser refuses the page's storage: what was saved lives only as long as the page.
    static bool isStorageFailing();
};

} // namespace engine
