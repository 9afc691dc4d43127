// The web folder as a browser meets it: precompressed twins by Accept-Encoding, revalidation with 304, and how
// long each kind of file may be kept.
#include "RawClient.h"
#include "StaticFiles.h"
#include "TestServer.h"

#include <chrono>
#include <fstream>

using namespace lexsrv::test;
using lexsrv::StaticFiles;

namespace {

TEST(StaticFilesRules, AcceptEncodingIsReadWithItsWeights) {
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"gzip, deflate, br", "gzip", true},  {"gzip, deflate, br", "br", true},
        {"deflate", "gzip", false},           {"", "gzip", false},
        {"GZIP", "gzip", true},               {"gzip;q=0", "gzip", false},
        {"gzip; q=0.000, br", "gzip", false}, {"gzip;q=0.5", "gzip", true},
        {"*", "br", true},                    {"*;q=0", "br", false},
        {"*, gzip;q=0", "gzip", false},       {"br;q=0, *", "gzip", true},
        {"xgzip", "gzip", false},             {" gzip ;q=1", "gzip", true},
    };
    for (const auto& [header, coding, accepted] : cases)
        EXPECT_EQ(StaticFiles::accepts(header, coding), accepted) << header << " / " << coding;
}

TEST(StaticFilesRules, OnlyNamesCarryingAHashAreKeptForever) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"lexavo.3f9a0c12.wasm", true}, {"core.0123456789abcdef.pack", true}, {"lexavo.wasm", false},
        {"index.html", false},          {"sw.js", false},                     {"manifest.webmanifest", false},
        {"3f9a0c12.js", false},         {"lexavo.3F9A0C12.wasm", false},      {"lexavo.3f9a0c1.wasm", false},
        {"icon-192.png", false},        {"lang-HINDI.deadbeef.pack.gz", true},
    };
    for (const auto& [name, hashed] : cases) EXPECT_EQ(StaticFiles::isContentHashed(name), hashed) << name;
}

TEST(StaticFilesRules, HttpDatesGoBothWays) {
    EXPECT_EQ(StaticFiles::httpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(StaticFiles::parseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777);
    EXPECT_EQ(StaticFiles::parseHttpDate(StaticFiles::httpDate(1'800'000'000)), 1'800'000'000);
    for (const char* bad : {"", "yesterday", "Sun, 06 Nov 1994 08:49:37", "Sun, 06 Nov 1994 08:49:37 GMT junk",
                            "Sun, 06 Foo 1994 08:49:37 GMT", "Sun, 32 Nov 1994 08:49:37 GMT",
                            "Sun, 06 Nov 1994 25:49:37 GMT"})
        EXPECT_FALSE(StaticFiles::parseHttpDate(bad)) << bad;
}

class StaticCaching : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        root = db->dir() / "web";
        std::filesystem::create_directories(root);
        write("index.html", "<!doctype html>page");
        write("lexavo.0123abcd.wasm", "wasm bytes, plain");
        write("lexavo.0123abcd.wasm.gz", "gzip twin");
        write("lexavo.0123abcd.wasm.br", "brotli twin");
        write("sw.js", "worker");
        write("sw.js.gz", "worker, gzip");
        TestSettings serving;
        serving.staticDir = root.string();
        server = std::make_unique<TestServer>(db->url(), serving);
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root / name) << text;
        // One fixed moment, so the dates below are known.
        std::filesystem::last_write_time(root / name, std::filesystem::file_time_type::clock::from_sys(
                                                          std::chrono::sys_seconds(std::chrono::seconds(kModified))));
    }
    RawAnswer get(const std::string& path, const std::string& headers = {}) {
        return RawClient(server->port()).request("GET", path, {}, headers);
    }
    static constexpr long long kModified = 1'790'000'000;
    std::filesystem::path root;
};

TEST_P(StaticCaching, TheCodingIsChosenByAcceptEncoding) {
    struct Case {
        const char* path;
        const char* accept;
        const char* body;
        const char* coding;
    };
    const Case cases[] = {
        {"/lexavo.0123abcd.wasm", "", "wasm bytes, plain", ""},
        {"/lexavo.0123abcd.wasm", "gzip, deflate", "gzip twin", "gzip"},
        {"/lexavo.0123abcd.wasm", "gzip, deflate, br", "brotli twin", "br"},
        {"/lexavo.0123abcd.wasm", "br;q=0, gzip", "gzip twin", "gzip"},
        {"/lexavo.0123abcd.wasm", "gzip;q=0", "wasm bytes, plain", ""},
        {"/sw.js", "gzip, br", "worker, gzip", "gzip"},
        {"/index.html", "gzip, br", "<!doctype html>page", ""},
        {"/", "", "<!doctype html>page", ""},
    };
    for (const Case& c : cases) {
        const RawAnswer a = get(c.path, *c.accept ? std::string("Accept-Encoding: ") + c.accept + "\r\n" : "");
        EXPECT_EQ(a.status, 200) << c.path << " " << c.accept;
        EXPECT_EQ(a.body, c.body) << c.path << " " << c.accept;
        EXPECT_EQ(a.header("content-encoding"), c.coding) << c.path << " " << c.accept;
        EXPECT_EQ(a.header("vary"), "Accept-Encoding, Origin") << c.path;
        // The type is the file's, never the twin's.
        EXPECT_EQ(a.header("content-type"), StaticFiles::contentType(c.path[1] ? c.path : "/index.html")) << c.path;
    }
    // Each coding is its own representation, so caches never hand one out for another.
    EXPECT_NE(get("/sw.js").header("etag"), get("/sw.js", "Accept-Encoding: gzip\r\n").header("etag"));
}

TEST_P(StaticCaching, HashedFilesAreKeptForeverAndThePageIsAskedAgain) {
    EXPECT_EQ(get("/lexavo.0123abcd.wasm").header("cache-control"), "public, max-age=31536000, immutable");
    EXPECT_EQ(get("/lexavo.0123abcd.wasm", "Accept-Encoding: gzip\r\n").header("cache-control"),
              "public, max-age=31536000, immutable");
    EXPECT_EQ(get("/index.html").header("cache-control"), "no-cache");
    EXPECT_EQ(get("/sw.js", "Accept-Encoding: gzip\r\n").header("cache-control"), "no-cache");
    EXPECT_EQ(get("/index.html").header("last-modified"), StaticFiles::httpDate(kModified));
}

TEST_P(StaticCaching, AnUnchangedFileIsAnswered304) {
    const std::string tag = get("/index.html").header("etag");
    const std::string gzipTag = get("/sw.js", "Accept-Encoding: gzip\r\n").header("etag");
    ASSERT_FALSE(tag.empty());
    const std::string before = StaticFiles::httpDate(kModified - 1), at = StaticFiles::httpDate(kModified),
                      after = StaticFiles::httpDate(kModified + 60);
    const std::vector<std::tuple<std::string, std::string, int>> cases = {
        {"/index.html", "If-None-Match: " + tag, 304},
        {"/index.html", "If-None-Match: W/" + tag, 304},
        {"/index.html", "If-None-Match: \"other\", " + tag, 304},
        {"/index.html", "If-None-Match: *", 304},
        {"/index.html", "If-None-Match: \"other\"", 200},
        {"/index.html", "If-Modified-Since: " + at, 304},
        {"/index.html", "If-Modified-Since: " + after, 304},
        {"/index.html", "If-Modified-Since: " + before, 200},
        {"/index.html", "If-Modified-Since: not a date", 200},
        // The tag wins over the date where both are sent.
        {"/index.html", "If-None-Match: \"other\"\r\nIf-Modified-Since: " + after, 200},
        {"/sw.js", "Accept-Encoding: gzip\r\nIf-None-Match: " + gzipTag, 304},
        // The plain file's tag does not stand for its gzip twin.
        {"/sw.js", "Accept-Encoding: gzip\r\nIf-None-Match: " + get("/sw.js").header("etag"), 200},
    };
    for (const auto& [path, headers, status] : cases) {
        const RawAnswer a = get(path, headers + "\r\n");
        EXPECT_EQ(a.status, status) << path << " " << headers;
        if (status == 304) {
            EXPECT_TRUE(a.body.empty()) << headers;
            EXPECT_FALSE(a.header("etag").empty()) << headers;
            EXPECT_EQ(a.header("cache-control"), "no-cache") << headers;
        }
    }
    // A new version of the file is a new tag: the old one no longer matches.
    write("index.html", "<!doctype html>a new page");
    std::filesystem::last_write_time(root / "index.html", std::filesystem::file_time_type::clock::from_sys(
                                                              std::chrono::sys_seconds(std::chrono::seconds(kModified + 3600))));
    const RawAnswer fresh = get("/index.html", "If-None-Match: " + tag + "\r\n");
    EXPECT_EQ(fresh.status, 200);
    EXPECT_EQ(fresh.body, "<!doctype html>a new page");
    EXPECT_EQ(get("/index.html", "If-Modified-Since: " + after + "\r\n").status, 200);
    // So is a twin made again: a client holding the old one gets the new.
    std::ofstream(root / "sw.js.gz") << "worker, gzip, made again";
    const RawAnswer twin = get("/sw.js", "Accept-Encoding: gzip\r\nIf-None-Match: " + gzipTag + "\r\n");
    EXPECT_EQ(twin.status, 200);
    EXPECT_EQ(twin.body, "worker, gzip, made again");
}

TEST_P(StaticCaching, ATwinIsNeverServedForAMissingFileOrFromOutsideTheFolder) {
    write("only.js.gz", "a twin without its file");
    std::ofstream(db->dir() / "outside.js") << "outside";
    std::ofstream(db->dir() / "outside.js.gz") << "outside, gzip";
    std::filesystem::create_symlink(db->dir() / "outside.js.gz", root / "index.html.gz");
    EXPECT_EQ(get("/only.js", "Accept-Encoding: gzip\r\n").status, 404);
    const RawAnswer page = get("/index.html", "Accept-Encoding: gzip\r\n");
    EXPECT_EQ(page.body, "<!doctype html>page") << "a twin linked from outside the folder is not followed";
    EXPECT_TRUE(page.header("content-encoding").empty());
}

INSTANTIATE_TEST_SUITE_P(Sqlite, StaticCaching, testing::Values(Backend::Sqlite),
                         [](const auto& info) { return backendName(info.param); });

} // namespace
