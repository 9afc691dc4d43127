#pragma once

#include "engine/platform/DesktopRunner.h"
#include "engine/render/SdlRenderer.h"

#include <memory>

union SDL_Event;
struct SDL_Window;

namespace engine {

class Application;

/// The desktop frame loop behind DesktopRunner: window or offscreen target, input mapping, fixed-step frames.
class DesktopLoop {
public:
    /// Keeps the options; nothing opens until `open`.
    explicit DesktopLoop(const RunnerOptions& options) : m_options(options) {}
    ~DesktopLoop();

    /// Opens the window (or the offscreen target when headless) and hands the renderer to the director.
    bool open();
    /// Runs frames until the app ends, the window closes, or the frame count or screenshot is done.
    int run(Application& app);

private:
    void handle(const SDL_Event& event, Application& app);
    void keepAspect(int width, int height);
    void updateFrameSize();
    void setBackground(bool background, Application& app);

    RunnerOptions m_options;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    bool m_quit = false;
    bool m_mouseDown = false;
    bool m_background = false;
};

} // namespace engine
