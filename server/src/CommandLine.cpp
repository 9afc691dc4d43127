#include "CommandLine.h"

#include <charconv>

namespace lexsrv {

namespace {
bool number(const std::string& text, int low, int high, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}
} // namespace

const char* CommandLine::usage() {
    return "usage: lexavo-server [--db sqlite:FILE|postgresql://...] [--listen HOST:PORT] [--static DIR]\n"
           "                     [--threads N] [--db-connections N] [--hash-threads N] [--behind-proxy]\n"
           "                     [--access-log FILE] [--allow-origin ORIGIN]... [--private-pictures]\n"
           "                     [add-user NAME | backup FILE]\n"
           "backup copies a SQLite database, while the server runs, into FILE (a PostgreSQL one: use pg_dump).\n"
           "add-user reads the password from standard input. --behind-proxy counts failed sign-ins under the\n"
           "address that the reverse proxy appends to X-Forwarded-For. The access log goes to standard output\n"
           "unless --access-log names a file. --allow-origin lets pages of that origin call the API (CORS).\n"
           "--private-pictures lets picture addresses name hosts of the local network (a private server).\n";
}

bool CommandLine::parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            continue;
        }
        if (arg == "--behind-proxy") {
            server.api.behindProxy = true;
            continue;
        }
        if (arg == "--private-pictures") {
            server.api.privatePictures = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--db") server.db = value;
        else if (arg == "--static") server.staticDir = value;
        else if (arg == "add-user") addUser = value;
        else if (arg == "backup") {
            if (value.empty()) return error = "backup: needs a file name", false;
            backup = value;
        }
        else if (arg == "--access-log") server.accessLogFile = value;
        else if (arg == "--allow-origin") {
            if (value.empty() || value.find_first_of(" \r\n,") != std::string::npos || value.back() == '/')
                return error = "--allow-origin: an origin such as https://play.example.org", false;
            server.allowOrigins.push_back(value);
        } else if (arg == "--hash-threads") {
            if (!number(value, 1, 64, server.api.hashThreads)) return error = "--hash-threads: 1 to 64", false;
        }
        else if (arg == "--threads") {
            if (!number(value, 1, 4096, server.threads)) return error = "--threads: 1 to 4096", false;
        } else if (arg == "--db-connections") {
            if (!number(value, 1, 1024, server.dbConnections)) return error = "--db-connections: 1 to 1024", false;
        } else if (arg == "--listen") {
            const auto colon = value.rfind(':');
            if (colon == std::string::npos || !number(value.substr(colon + 1), 0, 65535, server.port))
                return error = "--listen: HOST:PORT", false;
            server.host = value.substr(0, colon);
            if (server.host.size() > 2 && server.host.front() == '[' && server.host.back() == ']')
                server.host = server.host.substr(1, server.host.size() - 2);
            if (server.host.empty()) server.host = "0.0.0.0";
        } else {
            error = "unknown argument: " + arg;
            return false;
        }
    }
    if (!addUser.empty() && !backup.empty()) return error = "add-user and backup are separate runs", false;
    return true;
}

} // namespace lexsrv
