// Requests with a method, headers and a body, and the bounded retries, against an HTTP server on loopback.
#include "support/EngineFixture.h"

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <gtest/gtest.h>
#include <httplib.h>
#undef DELETE // <arpa/nameser.h>, pulled in by httplib, names a DNS opcode so

#include <atomic>
#include <thread>

using namespace engine;

namespace {

// Each test runs its own server on its own port with fresh counters, so no test sees another's
// refusals. Handlers run on the server's threads while the test body drives the client and reads
// the results.
class HttpMethodsTest : public engine::testing::EngineFixture {
protected:
    // Routes are registered before the listening thread exists, so the route table is complete
    // when the first request arrives.
    void SetUp() override {
        EngineFixture::SetUp();
        auto echo = [](const httplib::Request& in, httplib::Response& out) {
            // Joining method, probe header and body into one string lets a single comparison show
            // that all three arrived. A PUT of "put body" answers "PUT|seen|put body", and an
            // empty body leaves nothing after the last bar.
            out.set_content(in.method + "|" + in.get_header_value("X-Probe") + "|" + in.body, "text/plain");
        };
        m_server.Get("/echo", echo);
        m_server.Post("/echo", echo);
        m_server.Put("/echo", echo);
        m_server.Delete("/echo", echo);
        m_server.Get("/busy", [this](const httplib::Request&, httplib::Response& out) {
            // The counter is raised before the comparison: with m_busyUntil at 3, calls 1 and 2
            // get 503 and call 3 gets 200.
            out.status = ++m_busyCalls < m_busyUntil ? 503 : 200;
            out.set_content("done", "text/plain");
        });
        m_server.Get("/slow-down", [this](const httplib::Request&, httplib::Response& out) {
            out.status = ++m_slowCalls == 1 ? 429 : 200;
            out.set_header("Retry-After", "0");
            out.set_content("{}", "application/json");
        });
        m_server.Get("/gone", [](const httplib::Request&, httplib::Response& out) { out.status = 404; });
        // Binding here rather than in the thread makes the port known before any test builds a
        // URL.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    void TearDown() override {
        // The client goes first, while the server is still there. The wait that follows matters
        // because stop() does nothing on a server that is not running yet, and the join would then
        // hang.
        HttpClient::destroyInstance();
        while (!m_server.is_running()) std::this_thread::yield();
        m_server.stop();
        m_thread.join();
        EngineFixture::TearDown();
    }

    struct Result {
        // Stays -1 when no answer is delivered, which matches no HTTP status.
        long code = -1;
        std::string body;
        int attempts = 0;
    };

    // Turns the asynchronous client into a blocking call: the callback fills a local by reference,
    // so drain() has to deliver the answer before this function returns.
    Result fetch(HttpRequest::Type type, const std::string& path, const std::string& body = {}, int retries = 0) {
        Result result;
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl("http://127.0.0.1:" + std::to_string(m_port) + path);
        request->setHeaders({"X-Probe: seen"});
        request->setRequestData(body.data(), body.size());
        request->setMaxRetries(retries);
        request->setRetryDelayMs(1);
        request->setResponseCallback([&result](HttpClient*, HttpResponse* response) {
            result.code = response->getResponseCode();
            result.body.assign(response->getData().begin(), response->getData().end());
            result.attempts = response->getAttempts();
        });
        HttpClient::getInstance()->send(request);
        // Gives up this function's reference; the request is not touched here again.
        request->release();
        EXPECT_TRUE(HttpClient::getInstance()->drain(std::chrono::seconds(20)));
        return result;
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    // Atomic because the handlers count on server threads while the test thread resets it.
    std::atomic<int> m_busyCalls{0};
    int m_busyUntil = 3;
    std::atomic<int> m_slowCalls{0};
};

TEST_F(HttpMethodsTest, EveryMethodSendsItsHeadersAndBody) {
    const struct {
        HttpRequest::Type type;
        std::string body, expected;
    } cases[] = {
        {HttpRequest::Type::GET, "", "GET|seen|"},
        {HttpRequest::Type::POST, R"({"a":1})", R"(POST|seen|{"a":1})"},
        {HttpRequest::Type::PUT, "put body", "PUT|seen|put body"},
        {HttpRequest::Type::DELETE, "", "DELETE|seen|"},
    };
    for (const auto& c : cases) {
        const Result result = fetch(c.type, "/echo", c.body);
        EXPECT_EQ(result.code, 200);
        EXPECT_EQ(result.body, c.expected);
    }
}

TEST_F(HttpMethodsTest, RetriesAreBoundedAndOnlyForAnswersThatMeanLater) {
    // Two refusals, then an answer: three tries are needed and allowed.
    Result result = fetch(HttpRequest::Type::GET, "/busy", "", 2);
    EXPECT_EQ(result.code, 200);
    // Attempts include the first try, so two retries make three.
    EXPECT_EQ(result.attempts, 3);
    // Without enough tries the last refusal is what the caller hears.
    m_busyCalls = 0;
    // With the count back at zero this run meets refusals 1 and 2, and its single retry is spent
    // before call 3 would have succeeded.
    result = fetch(HttpRequest::Type::GET, "/busy", "", 1);
    EXPECT_EQ(result.code, 503);
    EXPECT_EQ(result.attempts, 2);
    // "Too many requests" with Retry-After is tried again after the wait it names.
    result = fetch(HttpRequest::Type::GET, "/slow-down", "", 1);
    EXPECT_EQ(result.code, 200);
    EXPECT_EQ(result.attempts, 2);
    // A plain refusal is final.
    result = fetch(HttpRequest::Type::GET, "/gone", "", 3);
    // Three retries were allowed, so a count of one shows that the status stopped them and not the
    // limit.
    EXPECT_EQ(result.code, 404);
    EXPECT_EQ(result.attempts, 1);
}

TEST_F(HttpMethodsTest, PendingCountCoversRetriesUntilTheAnswerIsDelivered) {
    auto* request = new HttpRequest();
    request->setUrl("http://127.0.0.1:" + std::to_string(m_port) + "/busy");
    request->setMaxRetries(2);
    request->setRetryDelayMs(1);
    bool called = false;
    request->setResponseCallback([&called](HttpClient*, HttpResponse*) { called = true; });
    HttpClient::getInstance()->send(request);
    request->release();
    // One request counts once, however many tries still lie ahead of it.
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 1);
    EXPECT_TRUE(HttpClient::getInstance()->drain(std::chrono::seconds(20)));
    EXPECT_TRUE(called);
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0);
}

} // namespace
