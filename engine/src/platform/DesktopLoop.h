#pragma once

#include <string>

#include "engine/platform/DesktopRunner.h"
#include "engine/render/SdlRenderer.h"
#include "platform/WindowPlace.h"

#include <memory>

union SDL_Event;
struct SDL_Window;

namespace engine {

class Application;

/// The desktop frame loop behind DesktopRunner: window or offscreen target, input mapping, fixed-step frames.
///
/// A window takes any size and shows the game at its design shape in the middle, with bars; its place and size
/// are kept in the writable directory between runs; F11 and Alt+Enter toggle fullscreen. Frames that would draw
/// the same picture again are skipped, and the loop waits for the display's next refresh between frames.
class DesktopLoop {
public:
    /// Keeps the options; nothing opens until `open`.
    explicit DesktopLoop(const RunnerOptions& options) : m_options(options) {}
    ~DesktopLoop();

    /// Opens the window (or the offscreen target when headless) and hands the renderer to the director.
    bool open();
    /// Runs frames until the app ends, the window closes, or the frame count or screenshot is done.
    int run(Application& app);
    /// Says why no display could be used, from what DISPLAY and WAYLAND_DISPLAY name.
    static std::string noDisplayReason();

private:
    void handle(const SDL_Event& event, Application& app);
    bool handleWindowKey(const SDL_Event& event);
    void placeWindow(int& x, int& y, int& width, int& height) const;
    void rememberPlace();
    void readWindowFrame();
    bool placeIsSettled() const;
    void toggleFullscreen();
    void updateFrameSize();
    void setBackground(bool background, Application& app);
    double frameInterval() const;
    std::string placeFile() const;

    RunnerOptions m_options;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    bool m_quit = false;
    bool m_mouseDown = false;
    bool m_background = false;
    bool m_vsync = false;
    // The window's place while not fullscreen: what is saved, whatever the mode at exit.
    WindowPlace m_place;
    bool m_fullscreen = false;
    int m_frame = 0;
    int m_placeSettlesAt = 0;
};

} // namespace engine
