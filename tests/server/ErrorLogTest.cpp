// Repeated error lines are counted, not repeated: each text at most once a second, with the count; each error is
// one line.
#include "ErrorLog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ErrorLog, RepeatsWithinASecondBecomeOneLineWithTheirCount) {
    std::vector<std::string> lines;
    std::int64_t now = 100;
    lexsrv::ErrorLog log([&](const std::string& line) { lines.push_back(line); }, [&] { return now; });

    for (int i = 0; i < 5000; ++i) log.report("postgresql: no connection\n");
    log.report("sqlite: disk full");
    log.flush();
    EXPECT_EQ(lines, (std::vector<std::string>{"postgresql: no connection", "sqlite: disk full"}));

    now = 101;
    log.report("postgresql: no connection");
    log.flush();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "postgresql: no connection (4999 more times)") << "one line a second while it goes on";

    now = 102;
    log.flush();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "postgresql: no connection (1 more times)");
    now = 103;
    log.flush();
    EXPECT_EQ(lines.size(), 4u) << "a quiet second writes nothing";
    log.report("postgresql: no connection");
    EXPECT_EQ(lines.back(), "postgresql: no connection") << "once quiet, the text is written again as it comes";
}

TEST(ErrorLog, EachErrorIsOneLineOfTheLog) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql: ERROR:  duplicate key value violates unique constraint \"accounts_pkey\"\nDETAIL:  Key (id)=(u1) "
         "already exists.\n",
         "postgresql: ERROR:  duplicate key value violates unique constraint \"accounts_pkey\" | DETAIL:  Key (id)=(u1) "
         "already exists."},
        {"postgresql: connection to server on socket \"/tmp/s\" failed: No such file or directory\n\tIs the server "
         "running locally?\n",
         "postgresql: connection to server on socket \"/tmp/s\" failed: No such file or directory | Is the server "
         "running locally?"},
        {"sqlite: near \"x\": syntax error\r\n", "sqlite: near \"x\": syntax error"},
        {"forged\r\n2027-01-01T00:00:00Z 1.2.3.4 GET / 200", "forged | 2027-01-01T00:00:00Z 1.2.3.4 GET / 200"},
        {"escape \x1b[31mred\x7f", "escape ?[31mred?"},
    };
    for (const auto& [message, expected] : cases) {
        std::vector<std::string> lines;
        lexsrv::ErrorLog log([&](const std::string& line) { lines.push_back(line); }, [] { return 0; });
        log.report(message);
        EXPECT_EQ(lines, std::vector<std::string>{expected}) << message;
    }
}

} // namespace
