/*
 * Runs HTTP requests through libcurl on worker threads and delivers the responses from a scheduler
 * update. send wraps a request in a Job and queues it; a worker performs it, with retries, and
 * moves it to m_finished; dispatchResponses then runs the callback and releases the request.
 * m_mutex guards both queues, the pending count and the stopping flag, while the atomics carry the
 * offline and abort switches. The destructor wakes and joins the workers before it touches the
 * jobs that are left. drain runs the waiting and delivering in a loop for callers that need the
 * queue emptied.
 */
#include "engine/net/HttpClient.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "net/HttpRetry.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>

namespace engine {

// What a worker needs of a request, copied on the main thread so the worker never touches the request itself.
struct RequestPlan {
    HttpRequest::Type type;
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    long connectTimeoutMs;
    long timeoutMs;
    size_t maxBodyBytes;
    int maxRetries;
    long retryDelayMs;
};

// Shared by the queues and the worker, one after the other. The response and plan are filled
// before the job is queued, so the mutex hand-over is all the locking they need.
struct HttpClient::Job {
    explicit Job(HttpRequest* r)
        : request(r), response(r),
          plan{r->getRequestType(), r->getUrl(),         r->getHeaders(),    r->getRequestData(),
               r->getConnectTimeoutMs(), r->getTimeoutMs(), r->getMaxBodyBytes(), r->getMaxRetries(),
               r->getRetryDelayMs()} {}
    HttpRequest* request; // retained by send, released by dispatch; the worker never touches it
    HttpResponse response;
    RequestPlan plan;
};

namespace {
HttpClient* g_instance = nullptr;
std::shared_ptr<HttpClient*> g_token; // lets a scheduler entry outliving the client do nothing
std::atomic<bool> g_abort{false};
std::atomic<bool> g_offline{false};
std::atomic<long long> g_transfers{0};

struct Transfer {
    std::vector<char> body;
    size_t cap = 0;
    bool oversized = false;
    std::map<std::string, std::string> headers;
};

// Keeps the headers of the last response only (a redirect or "100 Continue" starts a new set).
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        // A status line opens a new response. Returning anything but the full byte count would
        // make curl fail the transfer.
        transfer->headers.clear();
        return bytes;
    }
    const size_t colon = line.find(':');
    // Lines without a colon, such as the blank one that ends the headers, are skipped. At 64
    // stored names, further lines are ignored.
    if (colon == std::string::npos || transfer->headers.size() >= 64) return bytes;
    std::string name = line.substr(0, colon);
    // Lower-case names make lookups independent of the server's spelling. A repeated header
    // overwrites the earlier value.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t begin = line.find_first_not_of(" \t", colon + 1);
    const size_t end = line.find_last_not_of(" \t\r\n");
    // For "X-A:\r\n" begin is 4 and end is 3, the colon itself, so the value is empty instead of a
    // negative length.
    transfer->headers[name] = begin == std::string::npos || end < begin ? "" : line.substr(begin, end - begin + 1);
    return bytes;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A body of exactly cap bytes passes. With a cap of 1000 and 900 bytes held, a chunk of 200 is
    // refused whole. The flag lets perform tell this from other write errors.
    if (transfer->body.size() + bytes > transfer->cap) {
        transfer->oversized = true;
        return 0; // makes curl stop with a write error
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

// curl calls this during a transfer, and a non-zero result aborts it. That keeps the destructor
// from waiting out a long timeout.
int onProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return g_abort.load() ? 1 : 0;
}

// GET and DELETE return early and send no body. PUT and POST share the body setup, and setting the
// post fields already makes curl use POST, so only PUT needs its name set.
void setMethod(CURL* curl, const RequestPlan& plan) {
    switch (plan.type) {
    case HttpRequest::Type::GET:
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        return;
    case HttpRequest::Type::DELETE:
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
        return;
    case HttpRequest::Type::PUT:
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
        break;
    case HttpRequest::Type::POST:
        break;
    }
    // The explicit size lets a body contain zero bytes. curl does not copy the data, so the plan
    // must outlive the transfer.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(plan.body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, plan.body.data());
}

// Makes one blocking attempt and overwrites the response with its outcome, so after retries only
// the last attempt is left to see.
void perform(const RequestPlan& plan, HttpResponse& response) {
    const size_t cap = plan.maxBodyBytes;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.setResult(false, 0, {}, "cannot start a transfer");
        return;
    }
    Transfer transfer;
    transfer.cap = cap;
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& header : plan.headers)
        headers = curl_slist_append(headers, header.c_str());
    // An empty Expect keeps curl from waiting for "100 Continue" before sending a body.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    setMethod(curl, plan);
    curl_easy_setopt(curl, CURLOPT_URL, plan.url.c_str());
    // Both limits are needed: the first covers the given URL, the second the places a redirect
    // leads to.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which is not workable with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, plan.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, plan.timeoutMs);
    // Refuses a body whose announced length is too large before reading it; onBody catches those
    // that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "lexavo-engine/1");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    // Without this curl never calls onProgress, and a running transfer could not be aborted.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Counts every attempt, so a request that is retried twice adds three.
    ++g_transfers;
    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(curl);
    // curl uses the list without copying it, so it is freed only after the transfer is over.
    curl_slist_free_all(headers);
    response.setHeaders(std::move(transfer.headers));

    // Tested first, because stopping in onBody reaches this point as a mere write error, which
    // would hide the real reason.
    if (transfer.oversized || result == CURLE_FILESIZE_EXCEEDED) {
        response.setResult(false, code, {}, "response body larger than " + std::to_string(cap) + " bytes");
    } else if (result != CURLE_OK) {
        response.setResult(false, code, {}, errorText[0] ? errorText : curl_easy_strerror(result));
    } else if (code < 200 || code > 299) {
        // The body is kept on an HTTP error, so a callback can read what a 404 or 500 had to say.
        response.setResult(false, code, std::move(transfer.body), "HTTP status " + std::to_string(code));
    } else {
        response.setResult(true, code, std::move(transfer.body), {});
    }
}
} // namespace

HttpClient* HttpClient::getInstance() {
    if (!g_instance) g_instance = new HttpClient();
    return g_instance;
}

HttpClient* HttpClient::peekInstance() { return g_instance; }

void HttpClient::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

HttpClient::HttpClient() {
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)curlReady;
    // Destroying an earlier client leaves the flag set, and new transfers would abort at once. It
    // is cleared before the first worker starts.
    g_abort = false;
    g_token = std::make_shared<HttpClient*>(this);
    for (int i = 0; i < kWorkers; ++i)
        m_workers.emplace_back([this] { workerLoop(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock, so a worker cannot check the flag, miss the change and then sleep
        // through the wake-up.
        m_stopping = true;
    }
    g_abort = true;
    m_wake.notify_all();
    m_retryWait.notify_all();
    // After the joins nobody else uses the queues, so they are emptied below without the lock.
    for (auto& worker : m_workers)
        worker.join();
    g_token.reset();
    // Requests still queued or finished are released without their callbacks.
    for (auto& job : m_queue)
        job->request->release();
    for (auto& job : m_finished)
        job->request->release();
}

void HttpClient::ensureDispatchScheduled() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Checked on every send, so the update is registered once and comes back if it was removed in
    // the meantime.
    if (scheduler->hasUpdate(this)) return;
    std::weak_ptr<HttpClient*> token = g_token;
    scheduler->scheduleUpdate(this, 0, false, [token](float) {
        if (auto alive = token.lock()) (*alive)->dispatchResponses();
    });
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    // Keeps the request alive while it is queued and in flight, even if the caller lets go of it.
    request->retain();
    ensureDispatchScheduled();
    auto job = std::make_shared<Job>(request);
    if (g_offline) {
        // Offline means no name lookup and no socket: the request fails as one without a network would, at once.
        job->response.setResult(false, 0, {}, "offline");
        std::lock_guard<std::mutex> lock(m_mutex);
        // The callback still comes from a later dispatchResponses and not from inside send, just
        // as for a request that went out.
        m_finished.push_back(job);
        ++m_pending;
        m_done.notify_all();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(job));
        ++m_pending;
    }
    m_wake.notify_one();
}

void HttpClient::setOffline(bool offline) {
    g_offline = offline;
}

bool HttpClient::isOffline() {
    return g_offline;
}

long long HttpClient::getTransfersStarted() {
    return g_transfers;
}

// Takes one job at a time and sees it through all its attempts. The lock is not held during a
// transfer, so the other workers and send carry on.
void HttpClient::workerLoop() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) return;
            job = m_queue.front();
            m_queue.pop_front();
        }
        int attempt = 0;
        for (;;) {
            // Checked before each attempt, so going offline also fails queued jobs and ends
            // retries. This round counts as an attempt although nothing is sent.
            if (g_offline) {
                job->response.setResult(false, 0, {}, "offline");
                ++attempt;
                break;
            }
            perform(job->plan, job->response);
            ++attempt;
            // With maxRetries 2 the attempts number 1, 2 and 3, and the third ends the loop
            // whatever its outcome.
            if (attempt > job->plan.maxRetries || !worthRetrying(job->response)) break;
            std::unique_lock<std::mutex> lock(m_mutex);
            const auto wait = std::chrono::milliseconds(retryWaitMs(job->plan.retryDelayMs, job->response, attempt));
            // Waiting gives up the lock and ends early on shutdown, so a long retry delay does not
            // hold up the destructor.
            if (m_retryWait.wait_for(lock, wait, [this] { return m_stopping; })) break;
        }
        job->response.setAttempts(attempt);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished.push_back(job); // released by dispatch, or by the destructor when stopping
            if (m_stopping) return;
        }
        m_done.notify_all();
    }
}

int HttpClient::dispatchResponses() {
    std::vector<std::shared_ptr<Job>> ready;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Takes the whole batch and drops the lock before any callback, since a callback that
        // calls send or pendingCount locks the same mutex.
        ready.swap(m_finished);
        // The batch stops counting as pending before its callbacks run.
        m_pending -= static_cast<int>(ready.size());
    }
    int delivered = 0;
    for (auto& job : ready) {
        HttpRequest* request = job->request;
        if (request->isAttached() && request->getCallback()) {
            // A copy, so the function stays alive while it runs even if it replaces the callback
            // on its own request.
            const HttpRequest::Callback callback = request->getCallback();
            callback(this, &job->response);
            ++delivered;
        }
        request->release();
    }
    // Counts callbacks made, not jobs finished: detached requests and those without a callback are
    // released silently.
    return delivered;
}

// Blocks until a finished job is waiting and returns at once if one already is. It delivers
// nothing itself.
bool HttpClient::waitForResponse(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_done.wait_for(lock, timeout, [this] { return !m_finished.empty(); });
}

int HttpClient::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending;
}

} // namespace engine

namespace engine {

// Delivers responses on the calling thread until none are pending or the limit passes. Requests
// sent by the callbacks are waited for as well. With a limit of zero and work pending it returns
// false without delivering anything.
bool HttpClient::drain(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (pendingCount() > 0) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) return false;
        // Waits in slices of at most 100 ms: a limit of 250 ms with no response gives waits of
        // about 100, 100 and 50.
        waitForResponse(std::min(std::chrono::duration_cast<std::chrono::milliseconds>(until - now),
                                 std::chrono::milliseconds(100)));
        dispatchResponses();
    }
    return true;
}

} // namespace engine
