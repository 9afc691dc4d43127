#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class HttpRequest;
class HttpResponse;

/// Sends HTTP requests on worker threads (libcurl) and calls their callbacks on the main thread.
///
/// HTTPS certificates and host names are verified; only http and https are followed, with at most five redirects.
/// Finished requests wait in a queue that the director's scheduler drains every frame (or `dispatchResponses`).
class HttpClient {
public:
    /// Number of transfers that run at the same time.
    static constexpr int kWorkers = 3;

    /// Returns the process-wide client, starting its workers on first use.
    static HttpClient* getInstance();
    /// Returns the process-wide client when one has been started, else null (starts nothing).
    static HttpClient* peekInstance();
    /// Stops the workers and drops every pending request without calling back.
    static void destroyInstance();

    /// Makes every later request fail at once as "offline", without a name lookup or a socket (process-wide).
    static void setOffline(bool offline);
    /// Returns true while requests are refused as offline.
    static bool isOffline();
    /// Returns how many transfers (each a name lookup and a connection) were started in this process, retries
    /// included.
    static long long getTransfersStarted();

    /// Queues `request` (retained until its callback has run); must be called on the main thread.
    void send(HttpRequest* request);
    /// Runs the callbacks of the requests finished so far; returns how many were delivered (main thread only).
    int dispatchResponses();
    /// Blocks until at least one finished request waits for dispatch or `timeout` passes; returns true if one waits.
    bool waitForResponse(std::chrono::milliseconds timeout);
    /// Returns the number of requests sent and not yet dispatched (retries included), from any thread.
    int pendingCount() const;
    /// Delivers answers until no request is pending or `limit` has passed; callbacks may send follow-ups, which
    /// are waited for too. Returns true when nothing is pending any more (main thread only).
    bool drain(std::chrono::milliseconds limit);

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Job;
    friend struct HttpTransfer; // the browser's transport (fetch), which has no worker threads
    HttpClient();
    void workerLoop();
    void ensureDispatchScheduled();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::condition_variable m_retryWait; // woken only to stop, so a send's wake-up always reaches an idle worker
    std::deque<std::shared_ptr<Job>> m_queue;
    std::vector<std::shared_ptr<Job>> m_finished;
    std::vector<std::thread> m_workers;
    int m_pending = 0;
    bool m_stopping = false;
};

} // namespace engine
