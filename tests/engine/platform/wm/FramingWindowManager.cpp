// A window manager as small as the window tests need: each window that maps gets a frame (1 pixel sides and
// bottom, a 20 pixel title) whose corner stands where the window asked to be, and the frame's extents are
// announced on the window, as real managers do. Prints "ready" once it manages the screen.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <map>

namespace {
constexpr int kSide = 1;
constexpr int kTitle = 20;

int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

void frameWindow(Display* display, Window window, std::map<Window, Window>& frames) {
    XWindowAttributes asked{};
    if (!XGetWindowAttributes(display, window, &asked)) return;
    const Window frame = XCreateSimpleWindow(display, DefaultRootWindow(display), asked.x, asked.y,
                                             asked.width + 2 * kSide, asked.height + kTitle + kSide, 0, 0, 0x808080);
    XReparentWindow(display, window, frame, kSide, kTitle);
    const long extents[4] = {kSide, kSide, kTitle, kSide}; // left, right, top, bottom
    XChangeProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(extents), 4);
    XMapWindow(display, frame);
    XMapWindow(display, window);
    // The window learns where it stands on the screen from a synthetic notice (its real one is frame-relative).
    XConfigureEvent moved{};
    moved.type = ConfigureNotify;
    moved.display = display;
    moved.event = moved.window = window;
    moved.x = asked.x + kSide;
    moved.y = asked.y + kTitle;
    moved.width = asked.width;
    moved.height = asked.height;
    XSendEvent(display, window, False, StructureNotifyMask, reinterpret_cast<XEvent*>(&moved));
    frames[window] = frame;
}

void configure(Display* display, const XConfigureRequestEvent& request, const std::map<Window, Window>& frames) {
    XWindowChanges changes{};
    changes.x = request.x;
    changes.y = request.y;
    changes.width = request.width;
    changes.height = request.height;
    const auto framed = frames.find(request.window);
    if (framed == frames.end()) {
        XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
        return;
    }
    // A move asks for the frame's corner; a resize keeps the borders around the new size.
    XWindowChanges frame = changes;
    frame.width = request.width + 2 * kSide;
    frame.height = request.height + kTitle + kSide;
    XConfigureWindow(display, framed->second,
                     static_cast<unsigned>(request.value_mask & (CWX | CWY | CWWidth | CWHeight)), &frame);
    XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask & (CWWidth | CWHeight)),
                     &changes);
}
} // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    std::map<Window, Window> frames;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest && !frames.count(event.xmaprequest.window)) {
            frameWindow(display, event.xmaprequest.window, frames);
        } else if (event.type == MapRequest) {
            XMapWindow(display, event.xmaprequest.window);
        } else if (event.type == ConfigureRequest) {
            configure(display, event.xconfigurerequest, frames);
        } else if (event.type == DestroyNotify && frames.count(event.xdestroywindow.window)) {
            XDestroyWindow(display, frames[event.xdestroywindow.window]);
            frames.erase(event.xdestroywindow.window);
        }
    }
}
