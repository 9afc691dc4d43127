// lexavo-server: serves the cloud API, creates one account with `add-user NAME`, or copies the database with
// `backup FILE`.
#include "CommandLine.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using namespace lexsrv;

namespace {

int addUser(CloudServer& server, const std::string& name, HashCost cost, std::int64_t now) {
    if (!Api::validName(name)) {
        std::fprintf(stderr, "add-user: a name is 1 to 32 letters, digits, '_', '.' or '-'\n");
        return 2;
    }
    std::string password;
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
    if (password.size() < 8 || password.size() > 256) {
        std::fprintf(stderr, "add-user: the password (standard input, one line) needs 8 to 256 bytes\n");
        return 2;
    }
    auto hash = Crypto::hashPassword(password, cost);
    if (!hash) return std::fprintf(stderr, "add-user: out of memory while hashing\n"), 1;
    const Account account{Crypto::newId("u"), name, name, "", false};
    switch (server.store().createAccount(account, *hash, now)) {
    case StoreResult::Ok: std::printf("%s %s\n", account.id.c_str(), name.c_str()); return 0;
    case StoreResult::Conflict: std::fprintf(stderr, "add-user: the name %s is taken\n", name.c_str()); return 1;
    case StoreResult::Failed: break;
    }
    std::fprintf(stderr, "add-user: the database refused the account\n");
    return 1;
}

// Opens the database alone (no migration, no listening socket) and copies it.
int backup(const std::string& url, const std::string& file) {
    std::string error;
    auto db = Database::open(url, 1, error);
    if (!db || !db->backup(file, error)) return std::fprintf(stderr, "backup: %s\n", error.c_str()), 1;
    std::printf("backup: %s\n", file.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cli;
    std::string error;
    if (!cli.parse(argc, argv, error)) {
        std::fprintf(stderr, "lexavo-server: %s\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (cli.help) return std::fputs(CommandLine::usage(), stdout), 0;

    // SIGINT and SIGTERM are taken by one thread, so a stop request never interrupts a request thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // A file-size limit then fails the write (as a full disk does) instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Every file the server makes (database, its -wal and -shm, the access log) is for its owner alone.
    umask(077);
    // Waiting connections cost a descriptor each, so take all the descriptors the system allows.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    if (!cli.backup.empty()) return backup(cli.server.db, cli.backup);

    cli.server.accessLog = cli.addUser.empty();
    auto server = CloudServer::create(cli.server, error);
    if (!server) {
        std::fprintf(stderr, "lexavo-server: %s\n", error.c_str());
        return 1;
    }
    if (!cli.addUser.empty())
        return addUser(*server, cli.addUser, cli.server.api.hashCost, static_cast<std::int64_t>(std::time(nullptr)));

    const int port = server->bind();
    if (port < 0) {
        std::fprintf(stderr, "lexavo-server: cannot listen on %s:%d\n", cli.server.host.c_str(), cli.server.port);
        return 1;
    }
    std::printf("lexavo-server listening on %s:%d\n", cli.server.host.c_str(), port);
    std::fflush(stdout);
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server->stop();
    });
    const bool ok = server->serve();
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return ok ? 0 : 1;
}
