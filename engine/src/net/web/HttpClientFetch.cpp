// The browser's HttpClient: the same interface as the desktop's, on the browser's fetch (no threads). A transfer's
// answer arrives on the main thread between frames and waits in the same queue the scheduler drains every frame.
#include "engine/net/HttpClient.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "net/HttpRetry.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace engine {

struct HttpClient::Job {
    explicit Job(HttpRequest* r) : request(r), response(r) {}
    HttpRequest* request; // retained by send, released by dispatch
    HttpResponse response;
    HttpClient* client = nullptr;
    int attempt = 0;
    std::vector<std::string> headerStrings; // what headerPointers point into, kept for the transfer's life
    std::vector<const char*> headerPointers;
    std::string body;
};

namespace {
HttpClient* g_instance = nullptr;
std::shared_ptr<HttpClient*> g_token; // lets a scheduler entry outliving the client do nothing

const char* methodName(HttpRequest::Type type) {
    switch (type) {
    case HttpRequest::Type::GET:
        return "GET";
    case HttpRequest::Type::POST:
        return "POST";
    case HttpRequest::Type::PUT:
        return "PUT";
    case HttpRequest::Type::DELETE:
        return "DELETE";
    }
    return "GET";
}

std::map<std::string, std::string> responseHeaders(emscripten_fetch_t* fetch) {
    std::map<std::string, std::string> headers;
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return headers;
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    char** pairs = emscripten_fetch_unpack_response_headers(text.c_str());
    for (char** pair = pairs; pair && pair[0] && pair[1] && headers.size() < 64; pair += 2) {
        std::string name = pair[0];
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value = pair[1];
        const size_t begin = value.find_first_not_of(" \t");
        const size_t end = value.find_last_not_of(" \t\r\n");
        headers[name] = begin == std::string::npos ? "" : value.substr(begin, end - begin + 1);
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
    return headers;
}

} // namespace

// One try of a request through fetch, and what its answer leads to: a retry, or the queue of finished requests.
struct HttpTransfer {
    // The job rides in the fetch's user data as a heap-held shared pointer, freed when the try ends.
    using JobHandle = std::shared_ptr<HttpClient::Job>;
    static void start(const JobHandle& job);
    static void finish(emscripten_fetch_t* fetch);
};

HttpClient* HttpClient::getInstance() {
    if (!g_instance) g_instance = new HttpClient();
    return g_instance;
}

HttpClient* HttpClient::peekInstance() { return g_instance; }

void HttpClient::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

HttpClient::HttpClient() { g_token = std::make_shared<HttpClient*>(this); }

HttpClient::~HttpClient() {
    m_stopping = true;
    g_token.reset();
    // Transfers still running end into a client that is gone: they see the stop and release nothing twice.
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

void HttpTransfer::finish(emscripten_fetch_t* fetch) {
    auto* handle = static_cast<JobHandle*>(fetch->userData);
    const JobHandle job = *handle;
    delete handle;
    HttpRequest* request = job->request;
    HttpResponse& response = job->response;
    const size_t cap = request->getMaxBodyBytes();
    const long code = fetch->status;
    response.setHeaders(responseHeaders(fetch));
    std::vector<char> body;
    if (fetch->data) body.assign(fetch->data, fetch->data + fetch->numBytes);
    emscripten_fetch_close(fetch);
    if (body.size() > cap) {
        response.setResult(false, code, {}, "response body larger than " + std::to_string(cap) + " bytes");
    } else if (code == 0) {
        response.setResult(false, 0, {}, "no answer from " + request->getUrl());
    } else if (code < 200 || code > 299) {
        response.setResult(false, code, std::move(body), "HTTP status " + std::to_string(code));
    } else {
        response.setResult(true, code, std::move(body), {});
    }
    ++job->attempt;
    HttpClient* client = job->client;
    if (!client || g_instance != client) return; // the client is gone: nobody waits for this answer
    if (job->attempt <= request->getMaxRetries() && worthRetrying(response)) {
        auto* again = new JobHandle(job);
        emscripten_async_call(
            [](void* user) {
                std::unique_ptr<JobHandle> handle(static_cast<JobHandle*>(user));
                if (g_instance == (*handle)->client) start(*handle);
            },
            again, static_cast<int>(retryWaitMs(request->getRetryDelayMs(), response, job->attempt)));
        return;
    }
    response.setAttempts(job->attempt);
    const auto running = std::find(client->m_queue.begin(), client->m_queue.end(), job);
    if (running != client->m_queue.end()) client->m_queue.erase(running);
    client->m_finished.push_back(job);
}

void HttpTransfer::start(const JobHandle& job) {
    HttpRequest* request = job->request;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, methodName(request->getRequestType()), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(request->getTimeoutMs());
    attr.requestHeaders = job->headerPointers.data();
    if (request->getRequestType() == HttpRequest::Type::POST || request->getRequestType() == HttpRequest::Type::PUT) {
        attr.requestData = job->body.data();
        attr.requestDataSize = job->body.size();
    }
    attr.userData = new JobHandle(job);
    attr.onsuccess = finish;
    attr.onerror = finish;
    emscripten_fetch(&attr, request->getUrl().c_str());
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    ensureDispatchScheduled();
    auto job = std::make_shared<Job>(request);
    job->client = this;
    job->body = request->getRequestData();
    // "Name: value" lines become the name and value pairs fetch wants, ending in a null.
    for (const std::string& header : request->getHeaders()) {
        const size_t colon = header.find(':');
        if (colon == std::string::npos) continue;
        const size_t begin = header.find_first_not_of(' ', colon + 1);
        job->headerStrings.push_back(header.substr(0, colon));
        job->headerStrings.push_back(begin == std::string::npos ? "" : header.substr(begin));
    }
    for (const std::string& part : job->headerStrings)
        job->headerPointers.push_back(part.c_str());
    job->headerPointers.push_back(nullptr);
    m_queue.push_back(job);
    ++m_pending;
    HttpTransfer::start(job);
}

int HttpClient::dispatchResponses() {
    std::vector<std::shared_ptr<Job>> ready;
    ready.swap(m_finished);
    m_pending -= static_cast<int>(ready.size());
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

bool HttpClient::waitForResponse(std::chrono::milliseconds) {
    // The page cannot block: answers arrive between frames.
    return !m_finished.empty();
}

int HttpClient::pendingCount() const { return m_pending; }

bool HttpClient::drain(std::chrono::milliseconds) {
    dispatchResponses();
    return m_pending == 0;
}

void HttpClient::workerLoop() {}

} // namespace engine
