/*
 * Serves canned replies by path over HTTP, whole, cut in half or withheld, and counts the
 * requests. Replies and counters are shared between the tests and the server's callback, so both
 * are used under one mutex. The functions at the end advance the engine and let network traffic
 * finish before each frame.
 */
#include "FeedServer.h"

#include "LoopbackServer.h"
#include "engine/base/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Image.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

FeedServer::FeedServer()
    : m_server(std::make_unique<LoopbackServer>(
          [this](int socket, const std::string& path, const std::atomic<bool>& stopping) {
              answer(socket, path, stopping);
          })) {}

// The server goes first, while the mutex and maps used by its callback still exist.
FeedServer::~FeedServer() { m_server.reset(); }

std::string FeedServer::base() const { return m_server->url() + "/"; }

void FeedServer::set(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[path] = std::move(reply);
}

void FeedServer::serveFolder(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        set("/" + std::filesystem::relative(entry.path(), folder).generic_string(), bytes.str());
    }
}

int FeedServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_hits.find(path);
    return it == m_hits.end() ? 0 : it->second;
}

void FeedServer::answer(int socket, const std::string& path, const std::atomic<bool>& stopping) {
    Reply reply{404, "not here", Mode::Whole};
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Counting comes before the reply is chosen, so unknown and stalled paths are counted too.
        // The reply is copied, so the lock is not held while stalling or sending.
        ++m_hits[path];
        if (const auto it = m_replies.find(path); it != m_replies.end()) reply = it->second;
    }
    if (reply.mode == Mode::Stall) {
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return;
    }
    // The length is that of the full body, so a truncated reply of 100 bytes announces 100 and
    // sends 50.
    std::string head = "HTTP/1.0 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
                       std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    const std::string body =
        reply.mode == Mode::Truncated ? reply.body.substr(0, reply.body.size() / 2) : reply.body;
    LoopbackServer::sendAll(socket, head + body);
}

std::string FeedServer::png(int width, int height, unsigned rgba) {
    engine::Image image;
    image.initFilled(width, height, rgba);
    char name[] = "/tmp/feed-png-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) ::close(fd);
    image.saveToFile(name);
    std::ifstream file(name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::remove(name);
    return bytes.str();
}

void settleNetwork() {
    auto* http = engine::HttpClient::getInstance();
    // Dispatching may start further requests, such as icons after a feed, so the loop runs until
    // none are pending, for at most 400 waits of 50 ms.
    for (int round = 0; round < 400 && http->pendingCount() > 0; ++round) {
        if (http->waitForResponse(std::chrono::milliseconds(50))) http->dispatchResponses();
    }
    engine::Director::getInstance()->step(1.0f / 60.0f);
}

void runFrames(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.2 s gives 12 frames.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int frame = 0; frame < frames; ++frame) settleNetwork();
}
