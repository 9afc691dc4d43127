#pragma once
// The program's arguments: where to listen, which database, which static directory, or add-user or backup.
#include "CloudServer.h"

#include <string>

namespace lexsrv {

struct CommandLine {
    ServerOptions server;
    /// Set for `add-user NAME`: create that account and exit.
    std::string addUser;
    /// Set for `backup FILE`: copy the database into that new file and exit.
    std::string backup;
    bool help = false;

    /// Parses argv; false with the reason in `error`.
    bool parse(int argc, char** argv, std::string& error);
    /// The usage text.
    static const char* usage();
};

} // namespace lexsrv
