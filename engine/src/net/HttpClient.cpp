#include "engine/net/HttpClient.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <curl/curl.h>

#include <atomic>

namespace engine {

struct HttpClient::Job {
    explicit Job(HttpRequest* r)
        : request(r), response(r), url(r->getUrl()), connectTimeoutMs(r->getConnectTimeoutMs()),
          timeoutMs(r->getTimeoutMs()), maxBodyBytes(r->getMaxBodyBytes()) {}
    HttpRequest* request; // retained by send, released by dispatch; the worker never touches it
    HttpResponse response;
    std::string url;
    long connectTimeoutMs;
    long timeoutMs;
    size_t maxBodyBytes;
};

namespace {
HttpClient* g_instance = nullptr;
std::shared_ptr<HttpClient*> g_token; // lets a scheduler entry outliving the client do nothing
std::atomic<bool> g_abort{false};

struct Transfer {
    std::vector<char> body;
    size_t cap = 0;
    bool oversized = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->cap) {
        transfer->oversized = true;
        return 0; // makes curl stop with a write error
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

int onProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return g_abort.load() ? 1 : 0;
}

void perform(const std::string& url, long connectTimeoutMs, long timeoutMs, size_t cap, HttpResponse& response) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.setResult(false, 0, {}, "cannot start a transfer");
        return;
    }
    Transfer transfer;
    transfer.cap = cap;
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "lexavo-engine/1");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(curl);

    if (transfer.oversized || result == CURLE_FILESIZE_EXCEEDED) {
        response.setResult(false, code, {}, "response body larger than " + std::to_string(cap) + " bytes");
    } else if (result != CURLE_OK) {
        response.setResult(false, code, {}, errorText[0] ? errorText : curl_easy_strerror(result));
    } else if (code < 200 || code > 299) {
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

void HttpClient::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

HttpClient::HttpClient() {
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)curlReady;
    g_abort = false;
    g_token = std::make_shared<HttpClient*>(this);
    for (int i = 0; i < kWorkers; ++i)
        m_workers.emplace_back([this] { workerLoop(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    g_abort = true;
    m_wake.notify_all();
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
    if (scheduler->hasUpdate(this)) return;
    std::weak_ptr<HttpClient*> token = g_token;
    scheduler->scheduleUpdate(this, 0, false, [token](float) {
        if (auto alive = token.lock()) (*alive)->dispatchResponses();
    });
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    ensureDispatchScheduled();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::make_shared<Job>(request));
        ++m_pending;
    }
    m_wake.notify_one();
}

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
        perform(job->url, job->connectTimeoutMs, job->timeoutMs, job->maxBodyBytes, job->response);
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
        ready.swap(m_finished);
        m_pending -= static_cast<int>(ready.size());
    }
    int delivered = 0;
    for (auto& job : ready) {
        HttpRequest* request = job->request;
        if (request->isAttached() && request->getCallback()) {
            const HttpRequest::Callback callback = request->getCallback();
            callback(this, &job->response);
            ++delivered;
        }
        request->release();
    }
    return delivered;
}

bool HttpClient::waitForResponse(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_done.wait_for(lock, timeout, [this] { return !m_finished.empty(); });
}

int HttpClient::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending;
}

} // namespace engine
