// Fills a database with players for the load test: accounts with one session each and a leaderboard record and
// progress in one language; prints "userId token" lines for the wrk scripts.
#include "Crypto.h"
#include "Store.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace lexsrv;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: lexavo_server_seed DB_URL ACCOUNTS TOKENS_FILE\n");
        return 2;
    }
    const std::string url = argv[1];
    const int accounts = std::atoi(argv[2]);
    if (!Crypto::init()) return 1;
    std::string error;
    auto db = Database::open(url, 32, error);
    if (!db) return std::fprintf(stderr, "seed: %s\n", error.c_str()), 1;
    Store store(*db);
    if (store.migrate() != Store::latestSchema()) return std::fprintf(stderr, "seed: migration failed\n"), 1;
    FILE* out = std::fopen(argv[3], "w");
    if (!out) return std::fprintf(stderr, "seed: cannot write %s\n", argv[3]), 1;

    // One hash for every account: hashing is what sign-in costs, not what the load test measures.
    const std::string hash = Crypto::hashPassword("bench-password", HashCost::minimal()).value_or("");
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    std::atomic<int> next{0}, failures{0};
    std::mutex outMutex;
    std::vector<std::thread> threads;
    // Many writers at once, so the writes share commits.
    for (int t = 0; t < 64; ++t) {
        threads.emplace_back([&] {
            for (int i; (i = next++) < accounts;) {
                const Account a{Crypto::newId("u"), "bench" + std::to_string(i), "Player " + std::to_string(i), "",
                                false};
                const std::string token = Crypto::newToken();
                const std::int64_t level = (i * 7919) % 600, coins = (i * 104729) % 50000;
                const bool ok = store.createAccount(a, hash, now) == StoreResult::Ok &&
                                store.createSession(Crypto::tokenHash(token), a.id, now + 30 * 24 * 3600, now) &&
                                store.putBoardRecord(a.id, {a.id, a.displayName, "", level, coins}, "ENGLISH", now) &&
                                store.putProgress(a.id, {"ENGLISH", level, coins}, now);
                if (!ok) {
                    ++failures;
                    continue;
                }
                std::lock_guard lock(outMutex);
                std::fprintf(out, "%s %s\n", a.id.c_str(), token.c_str());
            }
        });
    }
    for (auto& t : threads) t.join();
    std::fclose(out);
    if (failures > 0) return std::fprintf(stderr, "seed: %d accounts failed\n", failures.load()), 1;
    return 0;
}
