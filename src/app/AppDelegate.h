#pragma once

#include "engine/base/Application.h"
#include "engine/base/Types.h"

/// The bit depths the game's drawing surface asks for.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

/// The application object: prepares the view, writes the first-launch defaults and runs the splash; pauses and
/// resumes the loop and the sound when the app goes to the background and returns.
class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;

    /// Returns the drawing-surface attributes: 8 bits per colour channel, depth 24, stencil 8, no multisampling.
    static GLContextAttrs initGLContextAttrs();
    /// Returns the design scale for a safe area: the smaller of width / 720 and height / 1280.
    static float designScale(const engine::Size& safeArea);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
