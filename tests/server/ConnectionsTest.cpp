// What the HTTP layer lets a client do: framing that could smuggle a request, pipelining, the size limits of
// every header and body, and the time limits of slow and idle connections.
#include "RawClient.h"
#include "TestServer.h"

using namespace lexsrv::test;
using namespace std::chrono_literals;

namespace {

class Connections : public ServerTest {
protected:
    std::int64_t reportCount() {
        std::string error;
        auto database = lexsrv::Database::open(db->url(), 1, error);
        std::int64_t count = -1;
        database->read([&](lexsrv::SqlConnection& c) {
            auto rows = c.query("SELECT COUNT(*) FROM word_reports");
            if (rows && !rows->empty()) count = std::stoll(*rows->front()[0]);
            return true;
        });
        return count;
    }
};

const std::string kReport = R"({"word":"smuggled","letters":"A","level":1,"language":"ENGLISH"})";

std::string chunked(const std::string& body) {
    char size[16];
    std::snprintf(size, sizeof size, "%zx", body.size());
    return std::string(size) + "\r\n" + body + "\r\n0\r\n\r\n";
}

TEST_P(Connections, FramingThatCouldSmuggleARequestIsRefusedAndTheConnectionClosed) {
    const std::string smuggled = "POST /v1/reports HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                                 std::to_string(kReport.size()) + "\r\n\r\n" + kReport;
    const std::string head = "POST /v1/reports HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n";
    const std::string length = "Content-Length: " + std::to_string(kReport.size()) + "\r\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"CL then TE", head + length + "Transfer-Encoding: chunked\r\n\r\n" + chunked(kReport) + smuggled},
        {"TE then CL", head + "Transfer-Encoding: chunked\r\n" + length + "\r\n" + chunked(kReport) + smuggled},
        {"two lengths", head + length + "Content-Length: 3\r\n\r\n" + kReport + smuggled},
        {"negative length", head + "Content-Length: -1\r\n\r\n" + kReport},
        {"malformed length", head + "Content-Length: 1e2\r\n\r\n" + kReport},
        {"unknown coding", head + "Transfer-Encoding: gzip\r\n\r\n" + kReport + smuggled},
        {"coding then chunked", head + "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                    chunked(kReport) + smuggled},
        {"bad chunk size", head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n" + kReport + "\r\n0\r\n\r\n"},
    };
    for (const auto& [name, bytes] : cases) {
        RawClient client(server->port());
        ASSERT_TRUE(client.send(bytes)) << name;
        RawAnswer answer = client.read();
        EXPECT_EQ(answer.status, 400) << name;
        EXPECT_EQ(answer.header("connection"), "close") << name;
        EXPECT_NE(answer.body.find("\"error\""), std::string::npos) << name;
        EXPECT_TRUE(client.closedWithin(3s)) << name;
    }
    EXPECT_EQ(reportCount(), 0) << "nothing of a refused request is stored";

    RawClient fine(server->port());
    ASSERT_TRUE(fine.send(head + "Transfer-Encoding: chunked\r\n\r\n" + chunked(kReport)));
    EXPECT_EQ(fine.read().status, 201) << "a plain chunked body is read";
    EXPECT_EQ(reportCount(), 1);
}

TEST_P(Connections, PipelinedRequestsAreAllAnsweredInOrder) {
    RawClient client(server->port());
    const std::string body = R"({"name":"alice","password":"password1"})";
    ASSERT_TRUE(client.send("GET /health HTTP/1.1\r\nHost: x\r\n\r\n"
                            "GET /v1/nothing HTTP/1.1\r\nHost: x\r\n\r\n"
                            "POST /v1/accounts HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                            "Content-Length: " +
                            std::to_string(body.size()) + "\r\n\r\n" + body + "GET /v1/me HTTP/1.1\r\nHost: x\r\n\r\n"));
    EXPECT_EQ(client.read().status, 200);
    EXPECT_EQ(client.read().status, 404);
    EXPECT_EQ(client.read().status, 201);
    EXPECT_EQ(client.read().status, 401);
    EXPECT_EQ(client.request("GET", "/health").status, 200) << "the connection stays usable";
}

TEST_P(Connections, HeadersAndBodiesOverTheirLimitsAreRefusedWhateverTheirCoding) {
    const std::string big(70 * 1024, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        int status;
    };
    std::string manyLines = "GET /health HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 150; ++i) manyLines += "X-" + std::to_string(i) + ": 1\r\n";
    const std::vector<Case> cases = {
        {"one long header", "GET /health HTTP/1.1\r\nX-Long: " + std::string(20 * 1024, 'a') + "\r\n\r\n", 431},
        {"many header lines", manyLines + "\r\n", 431},
        {"long length", "POST /v1/reports HTTP/1.1\r\nContent-Length: " + std::to_string(big.size()) + "\r\n\r\n", 413},
        {"long chunked body", "POST /v1/reports HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked(big), 413},
        {"many small chunks", "POST /v1/reports HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                  [] {
                                      std::string s;
                                      for (int i = 0; i < 20000; ++i) s += "4\r\nxxxx\r\n";
                                      return s;
                                  }(),
         413},
    };
    for (const Case& c : cases) {
        RawClient client(server->port());
        client.send(c.bytes);
        RawAnswer answer = client.read();
        EXPECT_EQ(answer.status, c.status) << c.name;
        EXPECT_TRUE(client.closedWithin(3s)) << c.name;
    }
    EXPECT_EQ(server->get("/health").status, 200);
}

TEST_P(Connections, SlowRequestsAndIdleConnectionsAreClosedAtTheirLimits) {
    TestSettings quick;
    quick.adjust = [](lexsrv::ServerOptions& o) {
        o.limits.requestTime = 300ms;
        o.limits.idleTime = 300ms;
    };
    server = std::make_unique<TestServer>(db->url(), quick);

    RawClient idle(server->port());
    EXPECT_EQ(idle.request("GET", "/health").status, 200);
    EXPECT_TRUE(idle.closedWithin(3s)) << "a kept-alive connection with nothing to do is closed";

    RawClient slow(server->port());
    ASSERT_TRUE(slow.send("GET /health HTTP/1.1\r\nHost: x\r\n"));
    // Trickling bytes does not extend the request's time: the connection is closed at the limit, well before 3 s.
    bool closed = false;
    for (int i = 0; i < 60 && !closed; ++i) closed = !slow.send("X-A: b\r\n") || slow.closedWithin(50ms);
    EXPECT_TRUE(closed);
    EXPECT_EQ(server->get("/health").status, 200);
}

LEXAVO_ON_BOTH_BACKENDS(Connections);

} // namespace
