#pragma once

namespace engine {

/// The application object a host creates once and calls at launch, on going to the background and on return.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Returns the application object alive at the moment, or null.
    static Application* getInstance();

    /// Called once when the host has finished launching; returns false to abort the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    /// Called when the app goes to the background.
    virtual void applicationDidEnterBackground() = 0;
    /// Called when the app comes back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine
