#pragma once
// The lexavo-server program itself, started as a child process, for what only a real process shows.
#include <string>
#include <sys/types.h>
#include <vector>

namespace lexsrv::test {

class ServerProcess {
public:
    /// Starts the program with the arguments and waits for its "listening" line; port() is -1 when it failed.
    /// `launcher` (a program by absolute path and its arguments, e.g. prlimit) runs it when given.
    explicit ServerProcess(const std::vector<std::string>& args, const std::vector<std::string>& launcher = {});
    /// Kills it with SIGKILL when still running.
    ~ServerProcess();
    int port() const { return m_port; }
    pid_t pid() const { return m_pid; }
    /// Sends a signal and waits for the process to end; returns its wait status.
    int killAndWait(int signal);
    /// Runs the program to its end with `input` on standard input; returns the exit code and its standard output.
    static int run(const std::vector<std::string>& args, const std::string& input, std::string& output);

private:
    pid_t m_pid = -1;
    int m_port = -1;
};

} // namespace lexsrv::test
