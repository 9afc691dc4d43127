#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class LoopbackServer;

/// A real HTTP server on loopback standing in for the promotion server: each path answers as it is set, and can
/// also misbehave (cut the body short, or never answer until the client gives up). Counts the requests per path.
class FeedServer {
public:
    /// How a reply is delivered.
    enum class Mode { Whole, Truncated, Stall };
    struct Reply {
        int status = 200;
        std::string body;
        Mode mode = Mode::Whole;
    };

    FeedServer();
    ~FeedServer();

    /// Returns the server's base address, ending in "/".
    std::string base() const;
    /// Sets the reply of `path` (for example "/games/lexavo/more_games.json").
    void set(const std::string& path, Reply reply);
    /// Sets a 200 reply of `path` with `body`.
    void set(const std::string& path, const std::string& body) { set(path, Reply{200, body, Mode::Whole}); }
    /// Serves every file of `folder` under the same paths.
    void serveFolder(const std::filesystem::path& folder);
    /// Returns how many requests `path` has had.
    int hits(const std::string& path) const;

    /// Returns a small valid PNG of the given size, filled with one colour.
    static std::string png(int width, int height, unsigned rgba = 0x3080E0FF);

private:
    void answer(int socket, const std::string& path, const std::atomic<bool>& stopping);

    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::map<std::string, int> m_hits;
    std::unique_ptr<LoopbackServer> m_server;
};

/// Steps the director frame by frame on the virtual clock for `seconds`, first letting every request in flight
/// come back (real replies from loopback, bounded by their timeouts) so that no frame outruns the network.
void runFrames(double seconds);
/// Delivers the replies of every request in flight, then runs one frame.
void settleNetwork();
