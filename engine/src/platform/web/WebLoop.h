#pragma once

#include "engine/base/Types.h"
#include "engine/render/SdlRenderer.h"

#include <emscripten/html5.h>

#include <memory>

union SDL_Event;
struct SDL_Window;

namespace engine {

class Application;

/// The page's frame loop behind WebRunner: the canvas, input, fixed steps of 1/60 s and the storage flush between
/// frames.
class WebLoop {
public:
    /// Keeps the application; nothing opens until `open`.
    explicit WebLoop(Application& app, int stepsPerFrame) : m_app(app), m_stepsPerFrame(stepsPerFrame) {}

    /// Opens the canvas's window and renderer and hands the renderer to the director.
    bool open();
    /// Runs one display frame: input, the steps owed, and the write-back of what the frame saved.
    void frame();
    /// Returns where a point of the game's design coordinates shows on the page, in CSS pixels of the canvas.
    Vec2 designToPage(const Vec2& design) const;

private:
    void updateFrameSize();

    // A point of the output (in pixels) in the game's design coordinates.
    Vec2 toDesign(float x, float y) const;
    Vec2 windowToDesign(int x, int y) const;
    void setBackground(bool background);

    // The first finger down plays until it lifts; the others are ignored, as on a phone. Points are CSS pixels
    // of the canvas, as the mouse's are.
    void onTouch(int type, long finger, int x, int y);

    static EM_BOOL touchCallback(int type, const EmscriptenTouchEvent* event, void* user);

    void handle(const SDL_Event& event);

    Application& m_app;
    int m_stepsPerFrame = 1;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    long m_finger = 0;
    bool m_fingerDown = false;
    bool m_mouseDown = false;
    bool m_background = false;
    bool m_firstShown = false;
    double m_last = 0;
    double m_owed = 0;
};

} // namespace engine
