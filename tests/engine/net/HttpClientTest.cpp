/*
 * Runs the HTTP client against a loopback server whose reply depends on the requested path, and
 * checks what reaches the response callback. A typical test builds a request bound to an Outcome,
 * sends it, gives up its own reference and calls settle(), which runs director frames until
 * nothing is pending. The callback copies the response into the Outcome through a reference, so
 * the Outcome must outlive the transfer or the client.
 */
#include "LoopbackServer.h"
#include "support/EngineFixture.h"

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <thread>

using namespace engine;

namespace {
// Both the limit set on requests and the yardstick for the large replies in serve(), so the two
// stay in step.
constexpr size_t kCap = 64 * 1024;

// The extra text must hold whole header lines with their own line ends, because the blank line
// that closes the header follows it directly.
std::string reply(const std::string& status, const std::string& body, const std::string& extra = {}) {
    return "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra + "\r\n" + body;
}

void serve(int socket, const std::string& path, const std::atomic<bool>& stopping) {
    if (path == "/ok") LoopbackServer::sendAll(socket, reply("200 OK", "hello"));
    if (path == "/missing") LoopbackServer::sendAll(socket, reply("404 Not Found", "no such page"));
    if (path == "/error") LoopbackServer::sendAll(socket, reply("500 Internal Server Error", "oops"));
    if (path == "/notimage") LoopbackServer::sendAll(socket, reply("200 OK", "<html>surprise</html>"));
    // Announces 100 bytes but sends 10, so the body ends short.
    if (path == "/truncated")
        LoopbackServer::sendAll(socket, "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b");
    if (path == "/oversized") LoopbackServer::sendAll(socket, reply("200 OK", std::string(kCap + 1, 'x')));
    if (path == "/unannounced") // no length given: the cap must hold while the body streams
        LoopbackServer::sendAll(socket, "HTTP/1.0 200 OK\r\n\r\n" + std::string(4 * kCap, 'y'));
    if (path == "/redirect-file")
        LoopbackServer::sendAll(socket, reply("302 Found", "", "Location: file:///etc/passwd\r\n"));
    if (path == "/slow") { // holds the connection silent until the client gives up or the server stops
        while (!stopping) {
            // The 20 ms wait bounds how long a change of stopping goes unseen. A recv result of 0
            // or less means the client closed or the socket failed; bytes that do arrive are
            // thrown away.
            pollfd readable{socket, POLLIN, 0};
            char byte;
            if (::poll(&readable, 1, 20) > 0 && ::recv(socket, &byte, 1, 0) <= 0) break;
        }
    }
}

struct Outcome {
    bool called = false;
    bool onMainThread = false;
    bool succeed = false;
    // -1 marks a callback that never ran, since a failed connection reports 0.
    long code = -1;
    std::string body, error, tag;
};

class HttpClientTest : public engine::testing::EngineFixture {
protected:
    void TearDown() override {
        // The offline switch is static and would carry over into the next test. The client goes
        // before the engine is torn down, while the server, a member, is still there.
        HttpClient::setOffline(false);
        HttpClient::destroyInstance();
        EngineFixture::TearDown();
    }

    // The caller owns the returned request and must release it. Call this on the main thread,
    // because the thread id taken here is what the callback's thread is compared with.
    HttpRequest* makeRequest(const std::string& path, Outcome& outcome) {
        auto* request = new HttpRequest();
        request->setUrl(m_server.url() + path);
        request->setTag(path);
        request->setTimeoutMs(2000);
        request->setMaxBodyBytes(kCap);
        const auto mainThread = std::this_thread::get_id();
        request->setResponseCallback([&outcome, mainThread](HttpClient*, HttpResponse* response) {
            outcome.called = true;
            outcome.onMainThread = std::this_thread::get_id() == mainThread;
            outcome.succeed = response->isSucceed();
            outcome.code = response->getResponseCode();
            outcome.body.assign(response->getData().begin(), response->getData().end());
            outcome.error = response->getErrorBuffer();
            outcome.tag = response->getHttpRequest()->getTag();
        });
        return request;
    }

    Outcome fetch(const std::string& path, long timeoutMs = 2000) {
        Outcome outcome;
        HttpRequest* request = makeRequest(path, outcome);
        request->setTimeoutMs(timeoutMs);
        HttpClient::getInstance()->send(request);
        // The callback still reads the request's tag after this, so the client has to hold its own
        // reference from send() on.
        request->release();
        settle();
        return outcome;
    }

    // Frames run only once a finished transfer waits, so every callback comes from a director frame.
    void settle() {
        HttpClient* client = HttpClient::getInstance();
        while (client->pendingCount() > 0) {
            // Ten seconds is well above the request timeouts used here. A failed assertion leaves
            // settle() alone, not the test that called it.
            ASSERT_TRUE(client->waitForResponse(std::chrono::seconds(10)));
            frames(1);
        }
    }

    LoopbackServer m_server{serve};
};
} // namespace

TEST_F(HttpClientTest, EveryOutcomeReachesTheCallbackOnTheMainThread) {
    struct Case {
        std::string path;
        bool succeed;
        long code;
        std::string body;
    };
    // A cut or oversized body fails although the status is 200, and its partial data is dropped; a
    // 404 or 500 keeps its body. The redirect is reported as a 302 and not followed.
    const Case cases[] = {
        {"/ok", true, 200, "hello"},        {"/missing", false, 404, "no such page"}, {"/error", false, 500, "oops"},
        {"/truncated", false, 200, ""},     {"/oversized", false, 200, ""},           {"/unannounced", false, 200, ""},
        {"/redirect-file", false, 302, ""},
    };
    for (const Case& c : cases) {
        const Outcome outcome = fetch(c.path);
        ASSERT_TRUE(outcome.called) << c.path;
        EXPECT_TRUE(outcome.onMainThread) << c.path;
        EXPECT_EQ(outcome.succeed, c.succeed) << c.path;
        EXPECT_EQ(outcome.code, c.code) << c.path;
        EXPECT_EQ(outcome.body, c.body) << c.path;
        EXPECT_EQ(outcome.error.empty(), c.succeed) << c.path << ": " << outcome.error;
        EXPECT_EQ(outcome.tag, c.path);
    }
}

TEST_F(HttpClientTest, TimeoutAndRefusedConnectionFailCleanly) {
    const Outcome slow = fetch("/slow", 200);
    ASSERT_TRUE(slow.called);
    EXPECT_FALSE(slow.succeed);
    EXPECT_FALSE(slow.error.empty());

    Outcome refused;
    HttpRequest* request = makeRequest("/", refused);
    request->setUrl("http://127.0.0.1:1/"); // nothing listens on port 1
    HttpClient::getInstance()->send(request);
    request->release();
    settle();
    ASSERT_TRUE(refused.called);
    EXPECT_FALSE(refused.succeed);
    EXPECT_EQ(refused.code, 0);

    Outcome notTls; // https to a plain server fails in the handshake, not with a crash or a false success
    HttpRequest* secure = makeRequest("/ok", notTls);
    secure->setUrl("https://" + m_server.url().substr(std::string("http://").size()) + "/ok");
    HttpClient::getInstance()->send(secure);
    secure->release();
    settle();
    ASSERT_TRUE(notTls.called);
    EXPECT_FALSE(notTls.succeed);
    EXPECT_FALSE(notTls.error.empty());
}

TEST_F(HttpClientTest, OfflineRequestsFailAtOnceWithoutALookupOrASocket) {
    std::atomic<int> connections{0};
    LoopbackServer counted([&connections](int socket, const std::string& path, const std::atomic<bool>& stopping) {
        ++connections;
        serve(socket, path, stopping);
    });
    const auto send = [this](const std::string& url) {
        Outcome outcome;
        HttpRequest* request = makeRequest("/", outcome);
        request->setUrl(url);
        HttpClient::getInstance()->send(request);
        request->release();
        settle();
        return outcome;
    };
    HttpClient::setOffline(true);
    // Compared as a difference, because the counter is static and earlier transfers may have
    // raised it.
    const long long before = HttpClient::getTransfersStarted();
    // A loopback address and a name that only a lookup could resolve: neither is tried.
    for (const std::string& url : {counted.url() + "/ok", std::string("http://promo.lexavo-offline.invalid/feed")}) {
        const Outcome outcome = send(url);
        ASSERT_TRUE(outcome.called) << url;
        EXPECT_TRUE(outcome.onMainThread) << url;
        EXPECT_FALSE(outcome.succeed) << url;
        EXPECT_EQ(outcome.code, 0) << url;
        EXPECT_EQ(outcome.error, "offline") << url;
    }
    EXPECT_EQ(HttpClient::getTransfersStarted(), before);
    EXPECT_EQ(connections, 0);

    HttpClient::setOffline(false);
    // The same address now succeeds and raises both counters by one, which shows that the counters
    // do move when a transfer runs.
    EXPECT_TRUE(send(counted.url() + "/ok").succeed);
    EXPECT_EQ(HttpClient::getTransfersStarted(), before + 1);
    EXPECT_EQ(connections, 1);
}

TEST_F(HttpClientTest, BodyThatIsNotAPictureFailsToDecode) {
    const Outcome outcome = fetch("/notimage");
    // Success covers the transfer and status, not the content: HTML sent with 200 passes here and
    // fails in the decoder.
    ASSERT_TRUE(outcome.succeed);
    Image image;
    EXPECT_FALSE(
        image.initWithImageData(reinterpret_cast<const unsigned char*>(outcome.body.data()), outcome.body.size()));
}

TEST_F(HttpClientTest, DetachedRequestsAndThoseOfDeadOwnersNeverCallBack) {
    struct Owner : Ref {};
    Outcome ownerGone, detached, kept;
    auto* owner = new Owner();
    HttpRequest* first = makeRequest("/ok", ownerGone);
    first->setOwner(owner);
    HttpRequest* second = makeRequest("/ok", detached);
    HttpRequest* third = makeRequest("/ok", kept);
    for (HttpRequest* request : {first, second, third})
        HttpClient::getInstance()->send(request);
    // No frame has run since the sends, so the owner dies and the second request is detached
    // before any callback, however fast the server answers. This is the owner's last reference, so
    // setOwner() must not keep it alive.
    owner->release(); // the pop-up that asked is destroyed while the transfers run
    second->detach();
    for (HttpRequest* request : {first, second, third})
        request->release();
    settle();
    EXPECT_FALSE(ownerGone.called);
    EXPECT_FALSE(detached.called);
    // The third request uses the same path, so its callback shows that the other two were silenced
    // and not merely unanswered.
    EXPECT_TRUE(kept.called);
}

TEST_F(HttpClientTest, ShuttingDownWithTransfersInFlightCallsNothing) {
    Outcome outcome;
    HttpRequest* request = makeRequest("/slow", outcome);
    HttpClient::getInstance()->send(request);
    request->release();
    HttpClient::destroyInstance();
    // Gives a late callback the chance to show itself. TearDown destroys the client again, so
    // destroyInstance() must accept that there is none.
    frames(2);
    EXPECT_FALSE(outcome.called);
}
