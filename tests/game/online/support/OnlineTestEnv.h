#pragma once

#include "AppTestEnv.h"
#include "CloudTestServer.h"

#include "platform/desktop/DesktopInterfaceManager.h"

#include <memory>
#include <string>

/// One online test's world: the app's test world, a loopback cloud server, and the desktop host talking to it
/// (network "online") with its sign-in plug-in behind FacebookManager.
class OnlineTestEnv {
public:
    /// A user id and token the server's sign-in routes hand out.
    static constexpr const char* kUserId = "u0123456789abcdef";
    static constexpr const char* kToken = "tok-0123456789abcdef0123";

    OnlineTestEnv();
    ~OnlineTestEnv();

    /// Delivers every answer in flight (and those of the requests they send), as the main loop would.
    void settle();
    /// Makes the server accept "ann" / "secret-pw" (sign-in and profile routes) and signs in through the plug-in;
    /// returns true when the game ends signed in with the profile stored.
    bool signIn();

    AppTestEnv app;
    CloudTestServer server;
    std::unique_ptr<DesktopInterfaceManager> host;
};
