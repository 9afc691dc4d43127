#include "ServerProcess.h"

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lexsrv::test {

namespace {

// Spawns the server with pipes on the given standard streams; -1 on failure.
pid_t spawn(const std::vector<std::string>& args, int stdinFd, int stdoutFd,
            const std::vector<std::string>& launcher = {}) {
    std::vector<std::string> full = launcher;
    full.push_back(LEXAVO_SERVER_BIN);
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::vector<std::string>& launcher) {
    int out[2];
    if (pipe(out) != 0) return;
    m_pid = spawn(args, -1, out[1], launcher);
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    char line[256];
    // The program prints "lexavo-server listening on HOST:PORT" once it accepts connections.
    if (m_pid > 0 && stream && std::fgets(line, sizeof line, stream)) {
        const std::string text = line;
        const auto colon = text.rfind(':');
        if (text.find("listening") != std::string::npos && colon != std::string::npos)
            m_port = std::atoi(text.c_str() + colon + 1);
    }
    if (stream) std::fclose(stream);
    else close(out[0]);
}

ServerProcess::~ServerProcess() {
    if (m_pid > 0) killAndWait(SIGKILL);
}

int ServerProcess::killAndWait(int signal) {
    int status = 0;
    if (m_pid <= 0) return status;
    kill(m_pid, signal);
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    return status;
}

int ServerProcess::run(const std::vector<std::string>& args, const std::string& input, std::string& output) {
    int in[2], out[2];
    if (pipe(in) != 0) return -1;
    if (pipe(out) != 0) return -1;
    const pid_t pid = spawn(args, in[0], out[1]);
    close(in[0]);
    close(out[1]);
    if (write(in[1], input.data(), input.size()) < 0) output.clear();
    close(in[1]);
    char buffer[512];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace lexsrv::test
