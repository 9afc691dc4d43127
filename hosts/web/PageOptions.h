#pragma once

#include <string>
#include <vector>

/// The page's address as the program's options: `?lang=HINDI&autoplay=3&open=map` reads as
/// `--lang HINDI --autoplay 3 --open map`, the desktop's flags with the same meanings; a key without a value
/// (`?hold-map`) is a flag alone. Three keys are the page's own: `password` is handed to the scripted sign-in as
/// its secret, `cloud` names another cloud server, and `speed` (1 to 16) runs that many steps of 1/60 s per
/// display frame, as the desktop's headless runs go faster than the clock.
struct PageOptions {
    std::vector<std::string> arguments; ///< argv-style, starting with the program's name
    std::string password;               ///< the `password` value, or empty
    std::string cloud;                  ///< the `cloud` value (another cloud server's address), or empty
    int speed = 1;                      ///< the `speed` value: steps per display frame
    std::string error;                  ///< why a page option cannot be used, or empty
};

/// Reads the query part of an address ("?a=1&b", with or without the "?"); percent escapes and "+" are decoded.
PageOptions parsePageQuery(const std::string& query);
